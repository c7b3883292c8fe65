#include "tools/blocks/block_marks.h"

#include "core/program.h"
#include "editor/redraw.h"

namespace blocks {

void markLineBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  const int r = e.cursorLine;
  // Set on every press, so a marked column block turns into a line block here.
  e.blockLeftColumn = kFirstColumn;
  e.blockRightColumn = kLastColumn;
  if (!blockMarked(e)) {
    e.blockStartLine = e.blockEndLine = int16_t(r);
  } else if (2 * r < e.blockStartLine + e.blockEndLine) {
    // Compared doubled: the middle line may end in .5.
    e.blockStartLine = int16_t(r);
  } else {
    e.blockEndLine = int16_t(r);
  }
  editor::redrawWindow(p);
}

void markColumnBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  const int r = e.cursorLine, c = e.cursorColumn;
  if (!blockMarked(e)) {
    e.blockStartLine = e.blockEndLine = int16_t(r);
    e.blockLeftColumn = e.blockRightColumn = int16_t(c);
  } else {
    int s = e.blockStartLine, end = e.blockEndLine, l = e.blockLeftColumn, rt = e.blockRightColumn;
    // The middles doubled, so that halves compare exactly.
    const int middleColumn2 = l + rt, middleLine2 = s + end;
    const bool withinLines = s <= r && r <= end;
    const bool withinColumns = l <= c && c <= rt;
    if (r <= s && l < c && c < rt) {
      s = r;
      (2 * c > middleColumn2 ? rt : l) = c;
    } else if (c <= l && withinLines) {
      l = c;
      (2 * r < middleLine2 ? s : end) = r;
    } else if (c >= rt && withinLines) {
      rt = c;
      (2 * r < middleLine2 ? s : end) = r;
    } else if (r >= end && withinColumns) {
      end = r;
      (2 * c < middleColumn2 ? l : rt) = c;
    } else if (withinLines && withinColumns) {
      (2 * c < middleColumn2 ? l : rt) = c;
      (2 * r < middleLine2 ? s : end) = r;
    } else {
      // Reached with the cursor diagonally off the block, or above it exactly on a side column.
      // The block only grows here.
      if (c < l) l = c;
      if (c > rt) rt = c;
      if (r < s) s = r;
      if (r > end) end = r;
    }
    e.blockStartLine = int16_t(s);
    e.blockEndLine = int16_t(end);
    e.blockLeftColumn = int16_t(l);
    e.blockRightColumn = int16_t(rt);
  }
  if (p.text.lineCount < e.blockEndLine) p.text.lineCount = e.blockEndLine;
  editor::redrawWindow(p);
}

void clearBlockMarks(core::EditorState& e) {
  e.blockStartLine = e.blockEndLine = e.blockLeftColumn = e.blockRightColumn = 0;
}

void unmarkBlock(core::Program& p) {
  if (!blockMarked(p.editor)) return;
  clearBlockMarks(p.editor);
  editor::redrawWindow(p);
}

void extendTextToBlock(core::Program& p) {
  if (p.text.lineCount < p.editor.blockEndLine) p.text.lineCount = p.editor.blockEndLine;
}

void bringCursorIntoView(core::Program& p) {
  core::EditorState& e = p.editor;
  constexpr int kPage = core::EditorState::pageLines;
  if (e.cursorLine < e.topLine) {
    e.topLine = e.cursorLine;
  } else if (e.cursorLine > e.bottomLine) {
    // The cursor line becomes the last line of the window, as bottomLine is derived from topLine
    // below.
    e.topLine = int16_t(e.cursorLine - kPage + 1);
  } else {
    return;
  }
  if (e.topLine < 1) e.topLine = 1;
  e.bottomLine = int16_t(e.topLine + kPage - 1);
}

}  // namespace blocks
