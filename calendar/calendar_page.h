#pragma once

namespace core { struct Program; }

namespace calendar {

void calendarCommand(core::Program& p);   // Alt-Z
void dateStampCommand(core::Program& p);  // Alt-8: today's date at the cursor

}  // namespace calendar
