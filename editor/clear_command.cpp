#include "editor/clear_command.h"

#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "screen/prompt_line.h"

namespace editor {

void clearCommand(core::Program& p) {
  if (p.editor.fileChanged && !screen::askDefaultNo(p, "Changes in file.  Clear anyway?  (y/N)")) return;
  commitLine(p);
  resetBuffer(p);
  p.editor.fileName = "";
  redrawWindow(p);
}

}  // namespace editor
