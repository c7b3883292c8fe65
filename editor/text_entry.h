#pragma once
#include <cstdint>

#include "editor/line_deletion.h"
#include "editor/mode_toggles.h"

namespace core { struct Program; }

namespace editor {

// Typing, splitting and wrapping on the cursor line.  Each keeps
// usedLength, lineCount and the block marks right and redraws what it
// changed.

void typeCharacter(core::Program& p, uint8_t key);
void pressEnter(core::Program& p);
// key: Enter for the Enter key, the typed character for the word wrap.
void splitLine(core::Program& p, uint8_t key);
// False when 500 lines are in use (the line-limit message was shown).
bool insertLineBelow(core::Program& p);
// After a character was typed: wrap or click beyond the right margin.
void marginCheck(core::Program& p, uint8_t key);
void wrap(core::Program& p, uint8_t key);

// The column a new line starts in (auto-indent or the left margin).
int newLineColumn(core::Program& p);

}  // namespace editor
