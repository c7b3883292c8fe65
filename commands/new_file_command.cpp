#include "commands/new_file_command.h"

#include "core/key_codes.h"
#include "core/load_state.h"
#include "core/program.h"
#include "editor/commit.h"
#include "tools/files/file_load.h"
#include "tools/files/save_text.h"
#include "screen/prompt_line.h"

namespace commands {

void newFileCommand(core::Program& p) {
  core::EditorState& e = p.editor;
  core::LoadState& load = core::loadState(p);
  if (p.text.lineCount > 1 && !load.sectioned()) {
    platform::Key answer = screen::askKey(p, "Replace current file or Append (R/a) ? ");
    if (screen::isEscape(answer)) return;
    e.appendMode = answer.character == 'A';
    if (e.appendMode) {
      if (!files::saveText(p)) {
        e.appendMode = false;
        return;
      }
      load.appendTargetName = e.fileName.view();
    }
  }
  // Replacing a changed text loses it: only after a yes.
  if (!e.appendMode && e.fileChanged && !screen::askDefaultNo(p, "Changes in file.  Clear anyway?  (y/N)")) return;
  editor::resetBuffer(p);
  if (p.text.lineCount == 1 || e.appendMode) files::fileLoadDialogue(p);
  e.appendMode = false;
}

}  // namespace commands
