#pragma once

namespace core { struct Program; }

namespace blocks {

// Alt-6: centres the cursor line between the margins, or, when a block is
// marked, the block (see centreBlock).  A blank cursor line is left alone.
void centreCommand(core::Program& p);
// The cursor line's text moved to the middle between the margins.
void centreLine(core::Program& p);
// A column block moved sideways to the middle of the free space around it
// on its first line, then unmarked.  With nothing left of a block that
// starts in column 1 the edge of the line is its left limit; a line block
// has each of its lines centred between the margins.
void centreBlock(core::Program& p);

}  // namespace blocks
