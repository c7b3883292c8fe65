#pragma once
#include <string>

#include "tools/files/data_file.h"

namespace core {
struct Program;
}

namespace calendar {

using files::kHolidayFileName;

// The holiday file the page and the reminder pass read: the copy in the
// data directory (the current directory without /D=), else the user's own
// copy, else the copy shipped with the program (where it is installed, or
// beside it); "" when there is none.
std::string findHolidayFile(core::Program& p);

// Where a holiday file that exists nowhere is made: the /D= directory,
// else the user's own data folder (the current directory without one).
std::string ownHolidayFile(core::Program& p);

}  // namespace calendar
