#include "editor/redraw.h"

#include <string>

#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/prompt_field.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace editor {

namespace {

// Line 0 in the prompt's field on the cursor's row; the masked form never
// puts the typed characters into video memory.
void drawPromptField(core::Program& p) {
  const core::TextBuffer& t = p.text;
  const screen::PromptField& field = p.data.get<screen::PromptField>();
  std::string text(t.line(0).substr(0, t.lineWidth));
  if (field.masked)
    for (int i = 0; i < t.usedLength[0] && i < int(text.size()); ++i) text[i] = screen::kMaskCharacter;
  screen::ScreenWriter(p).write(text, 0, p.platform.screen.cursorRow(), field.firstColumn,
                                screen::colors(p).normalAttr);
}

}  // namespace

void drawCursorLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.bottomLine < e.cursorLine) scrollDownOne(p);
  if (e.cursorLine == 0) {
    drawPromptField(p);
    return;
  }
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
