#include "editor/text_entry.h"

#include "core/program.h"

namespace editor {

void typeCharacter(core::Program& p, uint8_t key) {}
void pressEnter(core::Program& p) {}
void splitLine(core::Program& p, uint8_t key) {}
bool insertLineBelow(core::Program& p) { return false; }
void backspace(core::Program& p) {}
void deleteCharacter(core::Program& p) {}
void deleteToEndOfLine(core::Program& p) {}
void deleteLine(core::Program& p) {}
void marginCheck(core::Program& p, uint8_t key) {}
void wrap(core::Program& p, uint8_t key) {}
void toggleInsert(core::Program& p) {}
void toggleWordWrap(core::Program& p) {}
void toggleAutoIndent(core::Program& p) {}
void toggleCapitalize(core::Program& p) {}
void setMargins(core::Program& p) {}
int newLineColumn(core::Program& p) { return p.editor.leftMargin; }

}  // namespace editor
