#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core { struct Program; }

namespace files {

// A file shipped with the program is never written over (a user may not
// even be allowed to): a changed one is saved as the user's own copy, in
// the user's data folder, where the lookup finds it before the shipped one.

// Where a save of the file at path goes instead: the user's data folder
// and the same name, when path is one of the shipped files and the user
// has a data folder; nothing otherwise.
std::optional<std::string> ownCopyPath(core::Program& p, std::string_view path);
// Where a new appointment or holiday file goes (asked for by its name):
// one named plainly
// ("VX-APPT.CAL", no drive, no path) without /D= and not in the current
// directory is made in the user's data folder; nothing otherwise.
std::optional<std::string> ownCalendarFilePath(core::Program& p, std::string_view path);

// Tells, once, where the copy went: "Saved as your own copy in " and the
// folder as the user knows it, then ".".
void announceOwnCopy(core::Program& p);

}  // namespace files
