#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace commands {

// A key that reads as one character.
void handleTypedKey(core::Program& p, uint8_t key);
// An extended key (character 0 and this scan code).  The scan code stays in
// EditorState::lastScanCode until the main loop forgets it.
void handleExtendedKey(core::Program& p, uint8_t scanCode);

// Number 1-40 of a function-key combination (F1-F10, then Shift, Ctrl,
// Alt); 0 for any other scan code.
int functionKeyNumber(uint8_t scanCode);

}  // namespace commands
