#include "files/quit_dialogue.h"

#include "core/program.h"
#include "platform/machine/event_source.h"

namespace files {

void quitDialogue(core::Program& p) { leaveProgram(p); }

void leaveProgram(core::Program& p) {
  p.platform.screen.clearScreen(0x07);
  throw machine::ProgramExit{0};
}

}  // namespace files
