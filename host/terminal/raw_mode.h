#pragma once
#include <span>
#include <string_view>

namespace host::terminal {

// The terminal in raw mode on the alternate screen for as long as this
// lives, and put back the way it was on every way out: the destructor,
// exit(), a termination signal, a crash signal (restored from the handler,
// then the signal goes on to whatever handled it before), Ctrl-Z from
// another process (restored while stopped, raw again on continuing).
// One at a time: a signal handler can only reach static storage, so the
// saved state lives there.
class RawMode {
 public:
  // Throws std::runtime_error when inFd is not a terminal.
  RawMode(int inFd, int outFd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Bytes sent before the standard leaving sequence (to undo a mode the
  // host turned on later).
  void setLeavePrefix(std::string_view bytes);
  // Restores the terminal now; later calls do nothing.
  void leave();

  // The first termination signal that arrived, or 0.  The host ends the
  // program for it; a second one ends the process from the handler.
  static int pendingSignal();
  // Every catchable signal whose default is to end the process, but
  // SIGPIPE and SIGXFSZ, which are ignored (the write fails instead).
  static std::span<const int> terminationSignals();
  // The terminal changed size since the last call.
  static bool takeResize();
  // The process was stopped and continued since the last call, so the
  // screen has to be drawn again.
  static bool takeResumed();
};

}  // namespace host::terminal
