#pragma once

namespace core { struct Program; }

namespace alarms {

// Alt-0: records keys after a "stuff:" on the cursor line, or edits the
// alarm list, or adds an alarm from the keyboard.  Only a resident program
// has alarms.
void alarmCommand(core::Program& p);

}  // namespace alarms
