#pragma once

namespace core { struct Program; }

namespace blocks {

// Alt-F: asks for a character and writes it over every cell of the block.
// The block's lines go to the line buffer before the question is asked.
void fillBlock(core::Program& p);

}  // namespace blocks
