#pragma once

namespace core { struct Program; }

namespace blocks {

// Draws a box of the active set on the marked block's border cells, then
// unmarks the block.  A block one column wide has no room for corners and
// gets a vertical line down that column instead.
void drawBox(core::Program& p);

}  // namespace blocks
