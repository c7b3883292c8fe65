#pragma once

namespace core { struct Program; }

namespace blocks {

// Alt-E, and the second half of a line-block move: the block's lines go
// to the line buffer, then a line block's lines are removed from the text
// or a column block's rectangle from its lines.  The block is unmarked.
void deleteBlock(core::Program& p);

}  // namespace blocks
