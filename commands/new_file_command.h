#pragma once

namespace core { struct Program; }

namespace commands {

// Alt-N: replace or append, then the file-load dialogue.
void newFileCommand(core::Program& p);

}  // namespace commands
