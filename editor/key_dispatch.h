#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace editor {

// A key that reads as one character.
void handleTypedKey(core::Program& p, uint8_t key);
// An extended key (character 0 and this scan code).
void handleExtendedKey(core::Program& p, uint8_t scanCode);

}  // namespace editor
