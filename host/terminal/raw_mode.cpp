#include "host/terminal/raw_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace host::terminal {

namespace {

// Alt as an Escape prefix (xterm's 1036 and 1039, saved first with
// XTSAVE), no automatic wrap at the right margin; the alternate screen
// where asked.
constexpr char kEnter[] = "\x1b[?1036;1039s\x1b[?1036;1039h\x1b[?7l";
constexpr char kEnterAlternate[] = "\x1b[?1049h";
// Default colours and cursor shape, cursor shown, wrap on, Alt as it was.
constexpr char kLeave[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1036;1039r";
constexpr char kLeaveAlternate[] = "\x1b[?1049l";
constexpr size_t kMaxLeave = RawMode::kMostLeavePrefix + sizeof kLeave + sizeof kLeaveAlternate;

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kCrashCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
constexpr int kTerminationSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                       SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGXCPU, SIGSTKFLT};
constexpr int kTerminationCount = sizeof kTerminationSignals / sizeof kTerminationSignals[0];
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ};
constexpr int kOtherCount = sizeof kOtherSignals / sizeof kOtherSignals[0];

// What the signal handlers need; only async-signal-safe use from them.
struct SavedTerminal {
  termios original{};
  termios raw{};
  int inFd = -1, outFd = -1;
  char leave[kMaxLeave] = {};
  size_t leaveLength = 0;
  bool alternate = true;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t pendingSignal = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  struct sigaction previousCrash[kCrashCount] = {};
  struct sigaction previousTermination[kTerminationCount] = {};
  struct sigaction previousOther[kOtherCount] = {};
  bool atExitRegistered = false;
};
SavedTerminal saved;

void writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= size_t(w);
  }
}

// Async-signal-safe.
void restoreTerminal(int when) {
  if (!saved.active) return;
  saved.active = 0;
  writeAll(saved.outFd, saved.leave, saved.leaveLength);
  tcsetattr(saved.inFd, when, &saved.original);
}

// Async-signal-safe.
void enterRaw() {
  tcsetattr(saved.inFd, TCSANOW, &saved.raw);
  if (saved.alternate) writeAll(saved.outFd, kEnterAlternate, sizeof kEnterAlternate - 1);
  writeAll(saved.outFd, kEnter, sizeof kEnter - 1);
  saved.active = 1;
}

void onCrash(int sig) {
  int e = errno;
  restoreTerminal(TCSANOW);
  for (int i = 0; i < kCrashCount; ++i)
    if (kCrashSignals[i] == sig) sigaction(sig, &saved.previousCrash[i], nullptr);
  // Blocked while this runs: handed to the previous handler on return.
  raise(sig);
  errno = e;
}

void onTermination(int sig) {
  if (saved.pendingSignal) {
    // Asked twice: the program is not listening; leave at once.
    restoreTerminal(TCSANOW);
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    return;
  }
  saved.pendingSignal = sig;
}

void onResize(int) { saved.resized = 1; }

void onStop(int sig) {
  int e = errno;
  bool wasActive = saved.active;
  restoreTerminal(TCSANOW);
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);  // stops here until continued
  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  sigaction(sig, &again, nullptr);
  if (wasActive) enterRaw();
  saved.resumed = 1;
  errno = e;
}

void onContinue(int) {
  int e = errno;
  // Stopped by a signal nobody can catch: the shell may have reset the modes.
  if (saved.active) enterRaw();
  saved.resumed = 1;
  errno = e;
}

void install(int sig, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a signal wakes the event loop's poll
  sigaction(sig, &sa, previous);
}

void restoreAtExit() { restoreTerminal(TCSAFLUSH); }

void setLeaveBytes(std::string_view prefix) {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  size_t n = 0;
  for (char c : prefix)
    if (n < RawMode::kMostLeavePrefix) saved.leave[n++] = c;
  std::memcpy(saved.leave + n, kLeave, sizeof kLeave - 1);
  n += sizeof kLeave - 1;
  if (saved.alternate) {
    std::memcpy(saved.leave + n, kLeaveAlternate, sizeof kLeaveAlternate - 1);
    n += sizeof kLeaveAlternate - 1;
  }
  saved.leaveLength = n;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

RawMode::RawMode(int inFd, int outFd, Screen screen) {
  if (saved.active) throw std::logic_error("the terminal is already in raw mode");
  termios original;
  if (!isatty(inFd) || tcgetattr(inFd, &original) != 0)
    throw std::runtime_error("standard input is not a terminal");
  saved.original = original;
  saved.raw = original;
  cfmakeraw(&saved.raw);
  saved.raw.c_cc[VMIN] = 1;
  saved.raw.c_cc[VTIME] = 0;
  saved.inFd = inFd;
  saved.outFd = outFd;
  saved.pendingSignal = 0;
  saved.resized = 0;
  saved.resumed = 0;
  saved.alternate = screen == Screen::Alternate;
  setLeaveBytes({});

  for (int i = 0; i < kCrashCount; ++i) install(kCrashSignals[i], onCrash, &saved.previousCrash[i]);
  for (int i = 0; i < kTerminationCount; ++i)
    install(kTerminationSignals[i], onTermination, &saved.previousTermination[i]);
  for (int i = 0; i < kOtherCount; ++i) {
    int sig = kOtherSignals[i];
    // A peer that hangs up or a file grown past its limit is an error
    // of the write, never the end of the program.
    auto handler = sig == SIGWINCH ? onResize : sig == SIGTSTP ? onStop : sig == SIGCONT ? onContinue : SIG_IGN;
    install(sig, handler, &saved.previousOther[i]);
  }
  if (!saved.atExitRegistered) {
    std::atexit(restoreAtExit);
    saved.atExitRegistered = true;
  }
  enterRaw();
}

RawMode::~RawMode() {
  leave();
  for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &saved.previousCrash[i], nullptr);
  for (int i = 0; i < kTerminationCount; ++i)
    sigaction(kTerminationSignals[i], &saved.previousTermination[i], nullptr);
  for (int i = 0; i < kOtherCount; ++i) sigaction(kOtherSignals[i], &saved.previousOther[i], nullptr);
}

void RawMode::setLeavePrefix(std::string_view bytes) { setLeaveBytes(bytes); }

void RawMode::leave() { restoreTerminal(TCSAFLUSH); }

int RawMode::pendingSignal() { return saved.pendingSignal; }

std::span<const int> RawMode::terminationSignals() { return kTerminationSignals; }

bool RawMode::takeResize() {
  bool r = saved.resized;
  saved.resized = 0;
  return r;
}

bool RawMode::takeResumed() {
  bool r = saved.resumed;
  saved.resumed = 0;
  return r;
}

}  // namespace host::terminal
