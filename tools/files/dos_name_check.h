#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// Whether the last part of a DOS path can name a file: a name of 1 to 8
// characters and an optional extension of up to 3, or a long name the
// drives make as typed ("weekly-plan.txt": up to 255 such characters and
// dots, not ending in a dot), without wildcards, blanks, the characters
// DOS refuses or bytes above 127, and not a device's name, as DOS tells (a text is never loaded from or saved to a
// device).  "C:\WORK\" (a directory alone), "" and "A*.TXT" cannot.
bool isValidFileName(core::Program& p, std::string_view path);
// Whether the path ends in a name at all (not "" and not a directory
// ending in a backslash) that is not a device's.
bool namesAFile(core::Program& p, std::string_view path);

}  // namespace files
