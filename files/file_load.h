#pragma once

namespace core { struct Program; }

namespace files {

// After Alt-N reset the buffer: the file manager, then the chosen file.
void fileLoadDialogue(core::Program& p);
// Alt-G: the next section of a file larger than the buffer.
void nextSectionCommand(core::Program& p);

}  // namespace files
