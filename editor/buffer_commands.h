#pragma once

namespace core { struct Program; }

namespace editor {

// Alt-C: clears the text (asking first when it was changed).
void clearCommand(core::Program& p);
// Alt-N: replace or append, then the file-load dialogue.
void newFileCommand(core::Program& p);

}  // namespace editor
