#pragma once

#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/files/quit_dialogue.h"

namespace commands {

// Runs one command of the main loop; a failure no step took back leads to
// the quit dialogue, an abandoned one back to the main loop.  Appending
// lasts only as long as its load: a failure abandoned it.
template <class Command>
void runCommand(core::Program& p, Command&& command) {
  try {
    command();
  } catch (const errors::ErrorUnwind& u) {
    p.editor.appendMode = false;
    if (!u.abandoned) files::quitAfterFailure(p);
  }
}

}  // namespace commands
