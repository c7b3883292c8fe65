#include "editor/cursor_movement.h"

#include "core/program.h"

namespace editor {

bool isWordDelimiter(uint8_t c) { return false; }
int currentIndent(core::Program& p, int line) { return 0; }
void cursorRight(core::Program& p) {}
void cursorLeft(core::Program& p) {}
void cursorUp(core::Program& p) {}
void cursorDown(core::Program& p) {}
void pageUp(core::Program& p) {}
void pageDown(core::Program& p) {}
void startOfText(core::Program& p) {}
void endOfText(core::Program& p) {}
void topOfWindow(core::Program& p) {}
void cursorHome(core::Program& p) {}
void cursorEnd(core::Program& p) {}
void nextWord(core::Program& p) {}
void previousWord(core::Program& p) {}
bool keepInView(core::Program& p) { return false; }

}  // namespace editor
