#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace editor {

// Leading blanks of line n (0 for a blank line).
int currentIndent(core::Program& p, int line);

void cursorRight(core::Program& p);
void cursorLeft(core::Program& p);
void cursorUp(core::Program& p);
void cursorDown(core::Program& p);
void pageUp(core::Program& p);
void pageDown(core::Program& p);
void startOfText(core::Program& p);   // Ctrl-PgUp
void endOfText(core::Program& p);     // Ctrl-PgDn
void topOfWindow(core::Program& p);   // Ctrl-Home
void cursorHome(core::Program& p);
void cursorEnd(core::Program& p);
void nextWord(core::Program& p);      // Ctrl-Right
void previousWord(core::Program& p);  // Ctrl-Left

// A new line the cursor moved onto stays in view: scroll one line when the
// cursor is more than 11 lines below the window's top.  True when it did.
bool keepInView(core::Program& p);

}  // namespace editor
