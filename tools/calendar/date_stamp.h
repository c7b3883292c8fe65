#pragma once

namespace core {
struct Program;
}

namespace calendar {

// Alt-8: today's date (March 5, 1989) over the cursor line at the cursor,
// cut at column 80; the cursor moves past it.
void dateStampCommand(core::Program& p);

}  // namespace calendar
