#pragma once

namespace core { struct Program; }

namespace commands {

// One pass: status line, cursor, wait for a key (keeping the Caps/Num
// indicator in step), dispatch, the exit keys.
void mainLoopPass(core::Program& p);
// Never returns; leaving ends with machine::ProgramExit.
[[noreturn]] void mainLoop(core::Program& p);

}  // namespace commands
