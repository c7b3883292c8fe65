#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace blocks {

// Which of the three keys ran the shared copy/move/overlay operation.
enum class BlockCopyKind : uint8_t { Copy, Move, Overlay };

// Alt-K, Alt-M, Alt-O: the block is put at the cursor, inserted (copy,
// move) or written over what is there (overlay).  A line block takes whole
// lines, a column block its rectangle.  Refused with a message when the
// place overlaps the block or the text would not fit.
void copyMoveOverlay(core::Program& p, BlockCopyKind kind);

}  // namespace blocks
