#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace editor {

// Typing, splitting, joining and deleting on the cursor line.  Each keeps
// usedLength, lineCount and the block marks right and redraws what it
// changed.

void typeCharacter(core::Program& p, uint8_t key);
void pressEnter(core::Program& p);
// key: Enter for the Enter key, the typed character for the word wrap.
void splitLine(core::Program& p, uint8_t key);
// False when 500 lines are in use (the line-limit message was shown).
bool insertLineBelow(core::Program& p);
void backspace(core::Program& p);
void deleteCharacter(core::Program& p);
void deleteToEndOfLine(core::Program& p);
void deleteLine(core::Program& p);
// After a character was typed: wrap or click beyond the right margin.
void marginCheck(core::Program& p, uint8_t key);
void wrap(core::Program& p, uint8_t key);

void toggleInsert(core::Program& p);
void toggleWordWrap(core::Program& p);
void toggleAutoIndent(core::Program& p);
void toggleCapitalize(core::Program& p);
// Alt-J: asks for both margins until they are valid.
void setMargins(core::Program& p);

// The column a new line starts in (auto-indent or the left margin).
int newLineColumn(core::Program& p);

}  // namespace editor
