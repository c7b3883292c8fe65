#pragma once
#include <optional>
#include <string>

namespace machine { class Pc; }

namespace host::terminal {

// A command the program left for the shell: the keys still waiting in the
// BIOS buffer when a program that is not resident ended (Alt-5, a program
// started from the file list).
struct PendingCommand {
  std::string line;       // UTF-8, as the shell is to read it
  bool entered = false;   // the keys ended with Enter: the line is to run
  bool printable = true;  // no control character in it: it may be typed
};

// The keys up to the first Enter (extended keys have no text and are left
// out).  An entered DOS path of an existing file becomes its quoted host
// path (a .BAT run with sh).  "vx-temp" and Enter, with "vx-temp.bat" in
// DOS's current directory, become that batch file's one line when it is
// such a path, else a line that runs the batch file's lines with sh (the
// shell has no vx-temp): its host path, its line ends without CR.
// Nothing when no key is waiting.
std::optional<PendingCommand> pendingCommand(machine::Pc& pc);

// How the command reached the user.
enum class HandOverWay { Typed, Printed };

// Types the line (and a line end when entered) into the terminal the
// program was started from, where the system allows it (TIOCSTI); else,
// or when asked to print or the line holds control characters, prints
// it on the terminal for the user to run.  Runs nothing itself.
HandOverWay handOver(const PendingCommand& command, bool printOnly, int inputFd = 0, int outputFd = 1);

}  // namespace host::terminal
