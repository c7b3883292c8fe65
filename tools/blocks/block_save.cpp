/*
 * Pushes a block-high run of text lines onto the line buffer by moving older slots down and
 * copying the new lines in front.
 */
#include "tools/blocks/block_save.h"

#include <algorithm>
#include <cstring>

#include "tools/blocks/block_marks.h"
#include "core/program.h"
#include "editor/line_buffer.h"

namespace blocks {

void saveBlockToLineBuffer(core::Program& p, BlockSource source) {
  core::EditorState& e = p.editor;
  editor::LineBuffer& b = editor::lineBuffer(p);
  constexpr int kSlots = editor::LineBuffer::kSlots;
  constexpr int kWidth = editor::LineBuffer::kWidth;
  const int n = blockLines(e);
  const int first = source == BlockSource::Block ? e.blockStartLine : e.cursorLine;
  // With n = 3, slot 0 moves to slot 3; the ranges can overlap, hence memmove. From kSlots lines
  // on, no old slot survives.
  if (n < kSlots) std::memmove(b.slots[n], b.slots[0], size_t(kSlots - n) * kWidth);
  // Slot k holds source line n - k + 1: the last line is the newest.
  for (int k = 1; k <= std::min(n, kSlots); ++k)
    std::memcpy(b.slots[k - 1], p.text.lines[first + n - k], kWidth);
  e.lineDirty = false;
}

}  // namespace blocks
