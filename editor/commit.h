#pragma once

namespace core { struct Program; }

namespace editor {

// The commit step, run before the cursor leaves a line.
void commitLine(core::Program& p);
// Empties the text and puts the cursor and window back at the start.
void resetBuffer(core::Program& p);

}  // namespace editor
