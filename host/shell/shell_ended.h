#pragma once

namespace shell {

// Thrown out of the host's wait when the session is over: the shell has
// exited, or the terminal hung up or a termination signal came (the shell
// is hung up then).  It unwinds both stacks, so that the terminal is
// restored before the process ends.
struct ShellEnded {
  int status = 0;  // the shell's exit status, or 128 + the signal
  int signal = 0;  // the signal that ended the session, or 0
};

}  // namespace shell
