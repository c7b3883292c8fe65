#include "editor/buffer_commands.h"

#include "core/program.h"

namespace editor {

void clearCommand(core::Program& p) {}
void newFileCommand(core::Program& p) {}

}  // namespace editor
