#pragma once

namespace machine {
class Machine;
}

namespace shell {

class ShellHost;

// The program the resident one interrupts, playing the DOS prompt for the
// shell: it waits for keys the way a DOS program does (the input status
// call, the idle interrupt while nothing is there), reads each one through
// DOS from the BIOS buffer, and hands it to the host for the shell's pty:
// a key from the terminal as the terminal sent it, one the program typed
// as the bytes the emulator's modes call for.  A whole line that is the DOS path of a
// file (a program started from the file list) goes as its quoted host
// path instead: the shell knows no DOS paths.  Runs until the session ends (the host
// throws ShellEnded out of its wait).
class ConsoleBridge {
 public:
  ConsoleBridge(machine::Machine& m, ShellHost& host) : m_(m), host_(host) {}
  [[noreturn]] void run();
  // One key, when one is waiting; false when none was.
  bool passOneKey();

 private:
  // A program path waiting whole in the buffer, up to its Enter.
  bool passProgramPath();

  machine::Machine& m_;
  ShellHost& host_;
};

}  // namespace shell
