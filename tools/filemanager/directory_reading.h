#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace core { struct Program; }

namespace filemanager {

// The system's current drive and its current directory as a listing path
// ("C:\", "C:\WORK\"); nothing when the system reports a failure.
std::optional<std::string> systemDirectory(core::Program& p);
// The same for one drive (0 = A:).
std::optional<std::string> systemDirectoryOf(core::Program& p, uint8_t drive);

// Fills lines 1 onwards with the entries of currentDirectory (lineCount
// being 0) and sorts them by name.  Failures of the search end the reading
// without a message: a drive that is not ready lists nothing.
void readDirectory(core::Program& p);

}  // namespace filemanager
