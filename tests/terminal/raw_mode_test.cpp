// Raw mode is undone on every way out, checked on a pseudo-terminal from
// a child process that leaves the way a real run might.
#include "host/terminal/raw_mode.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "pty_test_support.h"

namespace {

using host::terminal::RawMode;
using terminal_tests::ChildResult;
using terminal_tests::Pty;
using terminal_tests::runChild;

constexpr char kAlternateScreen[] = "\x1b[?1049h";
constexpr char kNormalScreen[] = "\x1b[?1049l";
constexpr char kCursorShown[] = "\x1b[?25h";

TEST(RawMode, EntersRawModeAndLeavesItAsItWas) {
  Pty pty;
  {
    RawMode raw(pty.slave, pty.slave);
    EXPECT_FALSE(pty.echoAndLineEditingOn());
    raw.setLeavePrefix("\x1b[<u");
  }
  EXPECT_TRUE(pty.echoAndLineEditingOn());
  ASSERT_TRUE(pty.readUntil(kNormalScreen, 1000));
  size_t enter = pty.output.find(kAlternateScreen);
  size_t pop = pty.output.find("\x1b[<u");
  size_t leave = pty.output.find(kNormalScreen);
  ASSERT_NE(enter, std::string::npos);
  EXPECT_LT(enter, pop);
  EXPECT_LT(pop, leave) << "the host's own mode is undone first";
  EXPECT_NE(pty.output.find(kCursorShown, pop), std::string::npos);
  EXPECT_NE(pty.output.find("\x1b[0m", pop), std::string::npos);
}

TEST(RawMode, NotATerminalIsAnError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(RawMode(fds[0], fds[1]), std::runtime_error);
  close(fds[0]);
  close(fds[1]);
}

struct WayOut {
  const char* name;
  int (*body)(int fd);
  bool exited;
  int exitCode;  // when exited
  int signal;    // when ended by a signal; 0: any (a sanitizer may report instead)
};

// Crashes go on to the handler that was there before: the default here, so
// the child ends by the signal (without a core file).
void plainCrashes() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  signal(SIGSEGV, SIG_DFL);
  signal(SIGABRT, SIG_DFL);
}

int crashBySegv(int fd) {
  plainCrashes();
  RawMode raw(fd, fd);
  raise(SIGSEGV);
  return 0;
}

int crashByAbort(int fd) {
  plainCrashes();
  RawMode raw(fd, fd);
  std::abort();
}

int terminationIsReported(int fd) {
  RawMode raw(fd, fd);
  raise(SIGTERM);
  return RawMode::pendingSignal() == SIGTERM ? 3 : 4;
}

int secondTerminationEndsAtOnce(int fd) {
  RawMode raw(fd, fd);
  raise(SIGINT);
  raise(SIGINT);
  return 0;
}

int hangUpIsReported(int fd) {
  RawMode raw(fd, fd);
  raise(SIGHUP);
  return RawMode::pendingSignal() == SIGHUP ? 5 : 6;
}

int exitWithoutUnwinding(int fd) {
  new RawMode(fd, fd);
  std::exit(7);
}

TEST(RawMode, RestoredOnEveryWayOut) {
  const WayOut ways[] = {
      {"SIGSEGV", crashBySegv, false, 0, SIGSEGV},
      {"abort", crashByAbort, false, 0, SIGABRT},
      {"SIGTERM", terminationIsReported, true, 3, 0},
      {"SIGHUP", hangUpIsReported, true, 5, 0},
      {"SIGINT twice", secondTerminationEndsAtOnce, false, 0, SIGINT},
      {"exit()", exitWithoutUnwinding, true, 7, 0},
  };
  for (const WayOut& w : ways) {
    Pty pty;
    int fd = pty.slave;
    auto body = w.body;
    ChildResult r = runChild(pty, [body, fd] { return body(fd); });
    EXPECT_TRUE(pty.echoAndLineEditingOn()) << w.name;
    EXPECT_NE(pty.output.find(kNormalScreen), std::string::npos) << w.name;
    if (w.exited) {
      EXPECT_TRUE(r.exited) << w.name;
      EXPECT_EQ(r.exitCode, w.exitCode) << w.name;
    } else {
      EXPECT_FALSE(r.exited && r.exitCode == 0) << w.name;
      if (w.signal) {
        EXPECT_EQ(r.signal, w.signal) << w.name;
      }
    }
  }
}

// Stopped from outside (kill -TSTP): the shell gets its modes back while
// the program is stopped, and raw mode returns when it continues.
TEST(RawMode, StopAndContinue) {
  Pty pty;
  int fd = pty.slave;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A group of its own whose parent is outside it: a stop signal is
    // never discarded, as it is in an orphaned group (CI has no terminal).
    setpgid(0, 0);
    RawMode raw(fd, fd);
    raise(SIGTSTP);
    termios t{};
    tcgetattr(fd, &t);
    bool rawAgain = !(t.c_lflag & (ECHO | ICANON));
    raw.leave();
    _exit(RawMode::takeResumed() && rawAgain ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(pty.echoAndLineEditingOn()) << "modes back while stopped";
  kill(pid, SIGCONT);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "raw again after continuing";
  EXPECT_TRUE(pty.echoAndLineEditingOn());
}

}  // namespace
