#include "tools/blocks/block_copy.h"

#include <algorithm>
#include <cstring>

#include "tools/blocks/block_delete.h"
#include "tools/blocks/block_marks.h"
#include "tools/blocks/block_save.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "screen/prompt_line.h"

namespace blocks {

namespace {

constexpr int kMaxLines = core::TextBuffer::maxLines;
constexpr int kWidth = core::TextBuffer::kFullWidth;
constexpr char kRefusal[] = "Not enough space./Overlap.";

void copyLine(core::TextBuffer& t, int from, int to) {
  std::memcpy(t.lines[to], t.lines[from], kWidth);
  t.usedLength[to] = t.usedLength[from];
}

// False when refused.
bool putLineBlock(core::Program& p, BlockCopyKind kind) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int r = e.cursorLine, n = blockLines(e);
  if (e.blockStartLine <= r && r <= e.blockEndLine) return false;
  if (kind == BlockCopyKind::Overlay) {
    if (n + r > kMaxLines) return false;
    saveBlockToLineBuffer(p, BlockSource::Overlay);
    // The destination is wholly above or below the block's start, so a
    // forward copy reads every block line before it is overwritten.
    for (int k = 0; k < n; ++k) copyLine(t, e.blockStartLine + k, r + k);
    if (t.lineCount < r + n - 1) t.lineCount = int16_t(r + n - 1);
    return true;
  }
  // With the cursor below the end of the text the copy still lands at the
  // cursor, and the text then ends with it: count from there.
  const int base = std::max<int>(t.lineCount, r - 1);
  if (n + base > kMaxLines) return false;
  for (int i = base + n; i >= r + n; --i) copyLine(t, i - n, i);
  if (r < e.blockStartLine) {
    e.blockStartLine = int16_t(e.blockStartLine + n);
    e.blockEndLine = int16_t(e.blockEndLine + n);
  }
  for (int k = 0; k < n; ++k) copyLine(t, e.blockStartLine + k, r + k);
  t.lineCount = int16_t(base + n);
  if (kind == BlockCopyKind::Move) deleteBlock(p);
  return true;
}

bool rectanglesOverlap(const core::EditorState& e, int r, int c) {
  const int n = blockLines(e), w = blockWidth(e);
  auto inColumns = [&](int x) { return e.blockLeftColumn <= x && x <= e.blockRightColumn; };
  auto inLines = [&](int y) { return e.blockStartLine <= y && y <= e.blockEndLine; };
  const bool columns = inColumns(c) || inColumns(c + w - 1);
  return columns && (r == e.blockStartLine || inLines(r) || inLines(r + n - 1));
}

// Line x of a column copy or move, built from its own text: the block's
// characters from line source inserted at column c when x is a
// destination line, then, for a move, the block's own characters taken
// out when x is a block line.  Everything is measured on the line as it
// was, so a line that is both gets the same result whatever the order.
void rebuildLine(core::Program& p, int x, int source, bool insert, bool remove, int c) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int left = e.blockLeftColumn, w = blockWidth(e);
  uint8_t work[2 * kWidth];
  std::memcpy(work, t.lines[x], kWidth);
  std::memset(work + kWidth, ' ', kWidth);
  if (insert) {
    std::memmove(work + c - 1 + w, work + c - 1, size_t(2 * kWidth - (c - 1) - w));
    std::memcpy(work + c - 1, t.lines[source] + left - 1, size_t(w));
  }
  if (remove) {
    const int at = insert && left > c ? left + w : left;
    std::memmove(work + at - 1, work + at - 1 + w, size_t(2 * kWidth - (at - 1) - w));
    std::memset(work + 2 * kWidth - w, ' ', size_t(w));
  }
  std::memcpy(t.lines[x], work, kWidth);
  t.recomputeUsedLength(x);
}

bool putColumnBlock(core::Program& p, BlockCopyKind kind) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int r = e.cursorLine, c = e.cursorColumn, n = blockLines(e), w = blockWidth(e);
  const int s = e.blockStartLine;
  if (rectanglesOverlap(e, r, c) || r + n - 1 > kMaxLines) return false;
  if (kind == BlockCopyKind::Overlay) {
    saveBlockToLineBuffer(p, BlockSource::Overlay);
    for (int k = 0; k < n; ++k) {
      const uint8_t* from = t.lines[s + k] + e.blockLeftColumn - 1;
      t.writeAt(r + k, c, std::string_view(reinterpret_cast<const char*>(from), size_t(w)));
      t.recomputeUsedLength(r + k);
    }
  } else {
    // Each destination line reads the block characters of a line that is
    // still unchanged: lines are rebuilt away from the side the copy
    // comes from.
    const int shift = r - s;
    const int first = std::min(r, s), last = std::max<int>(r + n - 1, e.blockEndLine);
    const bool move = kind == BlockCopyKind::Move;
    for (int i = 0; i <= last - first; ++i) {
      const int x = shift > 0 ? last - i : first + i;
      const bool insert = r <= x && x <= r + n - 1;
      const bool remove = move && s <= x && x <= e.blockEndLine;
      if (insert || remove) rebuildLine(p, x, x - shift, insert, remove, c);
    }
  }
  if (t.lineCount < r + n - 1) t.lineCount = int16_t(r + n - 1);
  return true;
}

}  // namespace

void copyMoveOverlay(core::Program& p, BlockCopyKind kind) {
  core::EditorState& e = p.editor;
  if (!blockMarked(e)) return;
  // Typing below the last line counts as text before lines move under it.
  editor::commitLine(p);
  const bool done = isLineBlock(e) ? putLineBlock(p, kind) : putColumnBlock(p, kind);
  if (!done) {
    screen::showMessage(p, kRefusal);
    return;
  }
  e.fileChanged = true;
  editor::redrawWindow(p);
}

}  // namespace blocks
