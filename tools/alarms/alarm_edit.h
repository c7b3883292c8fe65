#pragma once

namespace core { struct Program; }

namespace alarms {

// Shows the alarm list as ten lines of text: line 1 the armed entry (slot
// 10), lines 2 to 10 the waiting slots 1 to 9.  Asks first when the text
// has changes; kept text ends the editing.
void editAlarms(core::Program& p);

// Alt-X while the list is edited: lines 1 to 10 become slots 1 to 10 (a
// blank line an empty slot), the first is armed, the text is cleared;
// true.  False, doing nothing, when the list is not being edited.
bool finishAlarmEdit(core::Program& p);

}  // namespace alarms
