#include "commands/main_loop.h"

#include "core/key_codes.h"
#include "core/program.h"
#include "commands/key_dispatch.h"
#include "commands/run_command.h"
#include "tools/files/quit_dialogue.h"
#include "screen/status_line.h"
#include "screen/status_notice.h"

namespace commands {

void mainLoopPass(core::Program& p) {
  core::EditorState& e = p.editor;
  screen::updateStatusLine(p);
  screen::showPendingNotice(p);
  p.platform.screen.setCursor(1 + e.cursorLine - e.topLine, e.cursorColumn);
  p.platform.screen.showCursor(true);
  std::optional<platform::Key> key;
  while (!(key = p.platform.keyboard.readKeyNoWait())) {
    screen::checkShiftIndicator(p);
    p.platform.keyboard.idle();
  }
  // A failure no step takes back ends in the quit dialogue (error_report.h).
  runCommand(p, [&] {
    if (key->extended())
      handleExtendedKey(p, key->scan);
    else
      handleTypedKey(p, key->character);
    if (e.lastScanCode == core::keys::kAltX || e.lastScanCode == core::keys::kAltQ) files::quitDialogue(p);
  });
  e.lastScanCode = 0;
}

void mainLoop(core::Program& p) {
  for (;;) mainLoopPass(p);
}

}  // namespace commands
