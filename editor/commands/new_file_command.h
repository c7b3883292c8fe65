#pragma once

namespace core { struct Program; }

namespace editor::commands {

// Alt-N: replace or append, then the file-load dialogue.
void newFileCommand(core::Program& p);

}  // namespace editor::commands
