#pragma once

namespace core { struct Program; }

namespace alarms {

// Alt-9: returns only after the right password was entered.
void screenLockCommand(core::Program& p);

}  // namespace alarms
