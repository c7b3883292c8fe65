#include "editor/redraw.h"

#include <string>

#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace editor {

void drawCursorLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.bottomLine < e.cursorLine) scrollDownOne(p);
  int row = 1 + e.cursorLine - e.topLine;
  // A line outside the window has no row to be drawn on.
  if (row < 1 || row > core::EditorState::pageLines) return;
  const screen::ColorScheme& c = screen::colors(p);
  screen::ScreenWriter w(p);
  bool inBlock = e.blockStartLine > 0 && e.cursorLine >= e.blockStartLine && e.cursorLine <= e.blockEndLine;
  bool lineBlock = e.blockLeftColumn == 1 && e.blockRightColumn == 80;
  w.write(t.line(e.cursorLine), 0, row, 1, inBlock && lineBlock ? c.reverseAttr : c.normalAttr);
  if (inBlock && !lineBlock && e.blockLeftColumn >= 1 && e.blockRightColumn >= e.blockLeftColumn) {
    int left = e.blockLeftColumn, right = e.blockRightColumn > 80 ? 80 : e.blockRightColumn;
    w.write(t.line(e.cursorLine).substr(left - 1, right - left + 1), 0, row, left, c.reverseAttr);
  }
}

void drawLine(core::Program& p, int line) {
  core::EditorState& e = p.editor;
  if (line < e.topLine || line > e.bottomLine) return;
  int16_t keep = e.cursorLine;
  e.cursorLine = int16_t(line);
  drawCursorLine(p);
  e.cursorLine = keep;
}

void redrawWindow(core::Program& p) {
  core::EditorState& e = p.editor;
  int16_t keep = e.cursorLine;
  for (int line = e.topLine; line <= e.bottomLine; ++line) {
    e.cursorLine = int16_t(line);
    drawCursorLine(p);
  }
  e.cursorLine = keep;
  screen::updateStatusLine(p);
}

void scrollDownOne(core::Program& p) {
  ++p.editor.topLine;
  ++p.editor.bottomLine;
  redrawWindow(p);
}

void scrollUpOne(core::Program& p) {
  --p.editor.topLine;
  --p.editor.bottomLine;
  redrawWindow(p);
}

}  // namespace editor
