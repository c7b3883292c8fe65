#pragma once

namespace core { struct Program; }

namespace popup {

// Delivers the armed alarm (the wake reason is 7).  A keystroke alarm
// places its keys in the BIOS buffer and arms the next entry: true, and
// the caller puts the program back to sleep at once.  A note rings on the
// status row, its time refreshed every second, until a key is pressed
// (the key is discarded): false.  A note also goes to the notification
// device (note_notification.h); keystrokes never do.
bool deliverAlarm(core::Program& p);

// The check made while awake, first in every line commit: an armed alarm
// whose day and hour have come, at or after its minute, is delivered now.
void checkAlarmDue(core::Program& p);

// The Num/Caps indicator from the shift flags (remembered as the state
// shown) and the cursor shape of the current mode.
void refreshIndicatorAndCursor(core::Program& p);

}  // namespace popup
