#pragma once
#include <string_view>

namespace files {

// Whether the last part of a DOS path can name a file: a name of 1 to 8
// characters and an optional extension of up to 3, or a long name the
// drives make as typed ("weekly-plan.txt"), without wildcards, blanks,
// the characters DOS refuses or bytes above 127, and not a device's name
// (a text is never loaded from or saved to a device).  "C:\WORK\" (a
// directory alone), "" and "A*.TXT" cannot.
bool isValidFileName(std::string_view path);
// Whether the path ends in a name at all (not "" and not a directory
// ending in a backslash) that is not a device's.
bool namesAFile(std::string_view path);

}  // namespace files
