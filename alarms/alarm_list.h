#pragma once

namespace core { struct Program; }

namespace alarms {

void alarmCommand(core::Program& p);  // Alt-0

}  // namespace alarms
