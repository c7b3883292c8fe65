#pragma once

namespace core { struct Program; }

namespace files {

// Alt-X and Alt-Q.
void quitDialogue(core::Program& p);
// Leaving: a program that is not resident clears the screen and ends.
[[noreturn]] void leaveProgram(core::Program& p);

}  // namespace files
