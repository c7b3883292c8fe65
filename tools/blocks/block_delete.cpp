#include "tools/blocks/block_delete.h"

#include <algorithm>
#include <cstring>

#include "tools/blocks/block_marks.h"
#include "tools/blocks/block_save.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"

namespace blocks {

namespace {

constexpr int kMaxLines = core::TextBuffer::maxLines;
constexpr int kWidth = core::TextBuffer::kFullWidth;

// The cursor and window after n lines from blockStartLine on went away.
void followDeletedLines(core::EditorState& e, int n) {
  const int start = e.blockStartLine, end = e.blockEndLine;
  constexpr int kPage = core::EditorState::pageLines;
  if (e.topLine <= start && start <= e.bottomLine && start < e.cursorLine) {
    if (e.cursorLine <= end) {
      e.cursorLine = int16_t(start);
    } else {
      e.cursorLine = int16_t(e.cursorLine - n);
      if (e.topLine - n > 0) {
        e.topLine = int16_t(e.topLine - n);
        e.bottomLine = int16_t(e.topLine + kPage - 1);
      }
    }
  } else if (start < e.topLine && end <= e.bottomLine) {
    e.cursorLine = int16_t(e.cursorLine - n);
    e.topLine = int16_t(std::max(1, e.topLine - n));
    e.bottomLine = int16_t(e.topLine + kPage - 1);
  }
  if (e.cursorLine < e.topLine) e.cursorLine = e.topLine;
}

void deleteLineBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int n = blockLines(e);
  // Only the block's lines that lie inside the text count against
  // lineCount: a block may reach below the end of the text.
  const int inText = std::max(0, std::min<int>(e.blockEndLine, t.lineCount) - e.blockStartLine + 1);
  const int newCount = t.lineCount - inText;
  for (int i = e.blockStartLine; i <= newCount; ++i) {
    std::memcpy(t.lines[i], t.lines[i + n], kWidth);
    t.recomputeUsedLength(i);
  }
  const int lastBlank = std::min(kMaxLines, std::max<int>(e.blockEndLine, newCount + n));
  for (int i = std::max<int>(newCount + 1, e.blockStartLine); i <= lastBlank; ++i) t.blankLine(i);
  t.lineCount = int16_t(newCount);
  followDeletedLines(e, n);
}

// Each line becomes its columns before the block, its columns after it,
// then blanks.
void deleteColumnBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int left = e.blockLeftColumn, right = std::min<int>(e.blockRightColumn, kWidth);
  const int w = right - left + 1;
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i) {
    std::memmove(t.lines[i] + left - 1, t.lines[i] + right, size_t(kWidth - right));
    std::memset(t.lines[i] + kWidth - w, ' ', size_t(w));
    t.recomputeUsedLength(i);
  }
  e.cursorLine = int16_t(std::min(e.blockEndLine + 1, kMaxLines));
  bringCursorIntoView(p);
}

}  // namespace

void deleteBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  if (!blockMarked(e)) return;
  // Typing below the last line counts as text before lines move under it.
  editor::commitLine(p);
  saveBlockToLineBuffer(p, BlockSource::Block);
  if (isLineBlock(e))
    deleteLineBlock(p);
  else
    deleteColumnBlock(p);
  e.fileChanged = true;
  clearBlockMarks(e);
  editor::redrawWindow(p);
}

}  // namespace blocks
