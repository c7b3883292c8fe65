#include "tools/blocks/centring.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "tools/blocks/block_marks.h"
#include "core/program.h"
#include "editor/cursor_movement.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"

namespace blocks {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;

bool isBlank(const core::TextBuffer& t, int line, int column) { return t.at(line, column) == ' '; }

// Line n's text, from its first non-blank character, moved to the middle
// between the margins.
void centreLineAt(core::Program& p, int line) {
  core::TextBuffer& t = p.text;
  const core::EditorState& e = p.editor;
  t.recomputeUsedLength(line);
  const int used = t.usedLength[line];
  if (used == 0) return;
  const int indent = editor::currentIndent(p, line);
  int start = e.leftMargin + (e.rightMargin - e.leftMargin + 1) / 2 - (used - indent) / 2;
  if (start < 1) start = 1;
  uint8_t text[kWidth];
  const int length = used - indent;
  std::memcpy(text, t.lines[line] + indent, size_t(length));
  t.blankLine(line);
  t.writeAt(line, start, std::string_view(reinterpret_cast<const char*>(text), size_t(length)));
  t.recomputeUsedLength(line);
}

// The block's characters on line n taken out and written again from
// column start.
void shiftBlockCells(core::Program& p, int line, int start) {
  core::TextBuffer& t = p.text;
  const core::EditorState& e = p.editor;
  const int w = blockWidth(e);
  uint8_t cells[kWidth];
  std::memcpy(cells, t.lines[line] + e.blockLeftColumn - 1, size_t(w));
  std::memset(t.lines[line] + e.blockLeftColumn - 1, ' ', size_t(w));
  t.writeAt(line, start, std::string_view(reinterpret_cast<const char*>(cells), size_t(w)));
  t.recomputeUsedLength(line);
}

// Where the block's text starts when centred in the free space around it
// on its first line.
int centredBlockStart(const core::Program& p) {
  const core::TextBuffer& t = p.text;
  const core::EditorState& e = p.editor;
  const int s = e.blockStartLine;
  // Column 0 when the block starts in column 1, as 81 when it ends in 80.
  int a = e.blockLeftColumn - 1;
  while (a > 1 && isBlank(t, s, a)) --a;
  int b = e.blockRightColumn + 1;
  while (b < kWidth && isBlank(t, s, b)) ++b;
  const int centre = (a + b) / 2;
  return std::max(1, centre - blockWidth(e) / 2);
}

}  // namespace

void centreLine(core::Program& p) {
  centreLineAt(p, p.editor.cursorLine);
  p.editor.fileChanged = true;
  editor::drawCursorLine(p);
}

void centreBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const bool wholeLines = isLineBlock(e);
  const int start = wholeLines ? 0 : centredBlockStart(p);
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i) {
    if (i > e.blockStartLine) editor::pushLine(p, t.line(i));
    if (wholeLines)
      centreLineAt(p, i);
    else
      shiftBlockCells(p, i, start);
  }
  e.fileChanged = true;
  clearBlockMarks(e);
  editor::redrawWindow(p);
}

void centreCommand(core::Program& p) {
  p.text.recomputeUsedLength(p.editor.cursorLine);
  if (p.text.usedLength[p.editor.cursorLine] == 0) return;
  if (blockMarked(p.editor))
    centreBlock(p);
  else
    centreLine(p);
}

}  // namespace blocks
