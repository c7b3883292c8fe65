#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace editor {

// Line drawing is a mode of text entry: while a box-character set is on,
// the typed digits stand for its elements and move the cursor along the
// line being drawn.

// Where the line being drawn goes on.  None (at start-up) acts as Right.
enum class DrawDirection : uint8_t { None = 0, Left = 'L', Up = 'U', Right = 'R', Down = 'D' };

// The active box-character set (all blank while line drawing is off) and
// the direction of the line being drawn, which outlives the mode.
struct LineDrawState {
  static constexpr core::Place kPlace = core::Place::lineDrawState;
  static constexpr int kSets = 4;  // Alt-1 to Alt-4
  static constexpr int kElements = 13;
  uint8_t elements[kElements] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  DrawDirection drawDirection = DrawDirection::None;
};

LineDrawState& lineDrawState(core::Program& p);

// Element n (1-13) of the set chosen by Alt-1 to Alt-4 (scan codes
// 120-123); 1-9 follow the numeric keypad, 10-13 are the four tees.
uint8_t boxSetElement(uint8_t altScanCode, int element);

// Element n (1-13) of the active box-character set.
uint8_t boxElement(core::Program& p, int element);
// The cursor step after a character was typed in line-drawing mode; digit
// is the typed digit 1-9, or 0 (the tees typed with the Ctrl keys, whose
// scan code is still in lastScanCode).
void drawStep(core::Program& p, int digit);

}  // namespace editor
