#pragma once

namespace core {
struct Program;
}

namespace calendar {

// The File input of the alarm command, up to its list: asks to clear a
// changed text, empties the whole queue, asks for the appointment file and
// runs the reminder pass over it with a year's look-ahead.  False when the
// user kept the text or pressed Escape at the name (the queue then stays
// empty); true when the pass ran and the list is to be shown.
bool alarmFileInput(core::Program& p, bool sorting);

}  // namespace calendar
