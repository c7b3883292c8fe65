#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace blocks {

// Element n (1-13) of the active box-character set.
uint8_t boxElement(core::Program& p, int element);
// The cursor step after a character was typed in line-drawing mode; digit
// is the typed digit 1-9, or 0 (the tees typed with the Ctrl keys, whose
// scan code is still in lastScanCode).
void drawStep(core::Program& p, int digit);

}  // namespace blocks
