#pragma once

namespace core { struct Program; }

namespace config {

// Reads the options from the program's command tail and sets what they
// choose: resident mode and disk swapping (through the kernel, before
// anything else), colours, sounds, the data directory, the hot key and
// screen-copy option of the installation, the reminder file and the
// margins.  Messages go to the DOS screen at the cursor; the failures end
// the program with exit code 1.
void readOptions(core::Program& p);

// The exit code of a start-up refused by the options.
constexpr int kOptionFailureExit = 1;

}  // namespace config
