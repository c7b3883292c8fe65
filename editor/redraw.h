#pragma once

namespace core { struct Program; }

namespace editor {

// Draws line cursorLine on its window row, with block highlighting.
void drawCursorLine(core::Program& p);
// Draws line n on its row when it is in the window.
void drawLine(core::Program& p, int line);
// Draws lines topLine to bottomLine, then the status line.
void redrawWindow(core::Program& p);
void scrollDownOne(core::Program& p);
void scrollUpOne(core::Program& p);

}  // namespace editor
