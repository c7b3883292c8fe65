/*
 * Draws a box over the border cells of the marked block and leaves its inside untouched. The cells
 * are written first, then the used lengths and the line count are brought up to date, and the
 * marks go last because each earlier step reads them.
 */
#include "tools/blocks/box_drawing.h"

#include "tools/blocks/block_marks.h"
#include "editor/line_drawing.h"
#include "core/program.h"
#include "editor/redraw.h"

namespace blocks {

namespace {

// The corners are numbered as they lie on a numeric keypad, 7 and 9 on top, 1 and 3 below.
constexpr int kBottomLeft = 1, kBottomRight = 3, kHorizontal = 6, kTopLeft = 7, kVertical = 8, kTopRight = 9;

// One edge: a corner, the horizontal pieces, the other corner.
void drawEdge(core::Program& p, int line, int leftCorner, int rightCorner) {
  const core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  t.at(line, e.blockLeftColumn) = editor::boxElement(p, leftCorner);
  for (int c = e.blockLeftColumn + 1; c < e.blockRightColumn; ++c) t.at(line, c) = editor::boxElement(p, kHorizontal);
  t.at(line, e.blockRightColumn) = editor::boxElement(p, rightCorner);
}

}  // namespace

void drawBox(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (!blockMarked(e)) return;
  if (e.blockLeftColumn == e.blockRightColumn) {
    for (int i = e.blockStartLine; i <= e.blockEndLine; ++i)
      t.at(i, e.blockLeftColumn) = editor::boxElement(p, kVertical);
  } else {
    drawEdge(p, e.blockStartLine, kTopLeft, kTopRight);
    // Runs only from three lines up; a two-line block consists of its two edges.
    for (int i = e.blockStartLine + 1; i < e.blockEndLine; ++i) {
      t.at(i, e.blockLeftColumn) = editor::boxElement(p, kVertical);
      t.at(i, e.blockRightColumn) = editor::boxElement(p, kVertical);
    }
    // On a one-line block the bottom edge takes the top edge's place.
    drawEdge(p, e.blockEndLine, kBottomLeft, kBottomRight);
  }
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i) t.recomputeUsedLength(i);
  // Must come before clearBlockMarks, which sets the end line it reads to 0.
  extendTextToBlock(p);
  e.fileChanged = true;
  clearBlockMarks(e);
  editor::redrawWindow(p);
}

}  // namespace blocks
