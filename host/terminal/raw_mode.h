#pragma once
#include <span>
#include <string_view>

namespace host::terminal {

// The terminal in raw mode for as long as this lives (on the alternate
// screen, or on the main one for a host that keeps the terminal's
// scrollback), with Alt asked for as an Escape prefix (xterm's
// metaSendsEscape and altSendsEscape, their own settings saved first), and
// put back the way it was on every way out: the destructor,
// exit(), a termination signal, a crash signal (restored from the handler,
// then the signal goes on to whatever handled it before), Ctrl-Z from
// another process (restored while stopped, raw again on continuing).
// One at a time: a signal handler can only reach static storage, so the
// saved state lives there.
class RawMode {
 public:
  enum class Screen { Alternate, Main };
  // Throws std::runtime_error when inFd is not a terminal.
  RawMode(int inFd, int outFd, Screen screen = Screen::Alternate);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Bytes sent before the standard leaving sequence (to undo a mode the
  // host turned on later); at most kMostLeavePrefix of them.
  static constexpr size_t kMostLeavePrefix = 384;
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
