#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace screen {

// Where the line-input prompt's field stands while it edits line 0.
struct PromptField {
  static constexpr core::Place kPlace = core::Place::promptField;
  int16_t firstColumn = 1;
  int16_t width = 80;
  // The password form: the field shows a mask character for each one typed.
  bool masked = false;
};

// Editing line 0 while the prompt reads a line: a field of lineWidth
// columns at the cursor column.  No margins, no wrap, no new lines, no
// line drawing (digits typed as answers stay digits), and the text counts
// as unchanged.
void typeIntoField(core::Program& p, uint8_t key);
void backspaceInField(core::Program& p);
// Line 0 in the field on the cursor's row; the masked form never puts the
// typed characters into video memory.
void drawField(core::Program& p);

}  // namespace screen
