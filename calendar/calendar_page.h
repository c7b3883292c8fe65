#pragma once
#include <string_view>

namespace core { struct Program; }

namespace calendar {

void calendarCommand(core::Program& p);   // Alt-Z
void dateStampCommand(core::Program& p);  // Alt-8: today's date at the cursor

// Places the entries of one appointment-syntax file on the page being
// built (the chosen month of the last calendarCommand).
void placeFileEntries(core::Program& p, std::string_view path);

}  // namespace calendar
