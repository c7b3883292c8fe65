#include "alarms/screen_lock.h"

namespace alarms {

// The screen lock is bound to Alt-9 and returns at once.
void screenLockCommand(core::Program&) {}

}  // namespace alarms
