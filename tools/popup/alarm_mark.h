#pragma once

namespace core { struct Program; }

namespace popup {

// The alarm-armed mark in status column 80: character 1 or a blank.
void setAlarmMark(core::Program& p, bool armed);

}  // namespace popup
