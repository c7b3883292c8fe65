#pragma once

namespace core { struct Program; }

namespace blocks {

// Whose lines go into the line buffer: the block's own, or (for an
// overlay) the block-high run of lines from the cursor line on that the
// overlay is about to overwrite.
enum class BlockSource { Block, Overlay };

// Pushes the source lines onto the line buffer at once, the last line on
// top, so that Alt-V pressed repeatedly at one place brings them back in
// order.  Of more than ten lines only the last ten are kept.
void saveBlockToLineBuffer(core::Program& p, BlockSource source);

}  // namespace blocks
