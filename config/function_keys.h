#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace config {

// F1-F10, Shift-, Ctrl- and Alt-F1-F10 (scan codes 59-68 and 84-113).
void functionKeyCommand(core::Program& p, uint8_t scanCode);

}  // namespace config
