#include <gtest/gtest.h>
#include <signal.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"

#include "core/editor_state.h"
#include "host/shell/shell_ended.h"
#include "shell_rig.h"

namespace {

using shell_testing::RuntimeDirectory;
using shell_testing::ShellRig;

constexpr char kUnsaved[] = "text nobody saved";
constexpr int16_t kExternalRequest = 8;

// What the end's call-back found: whether the program was awake and what
// its data segment held then (the text is swapped out while it sleeps).
struct EndSeen {
  int calls = 0;
  bool awake = false;
  std::string text;
};

// The call-backs hold this, so an EndRig must stay where it was built and not be copied or moved.
struct EndRig {
  EndSeen seen;
  // Optional, because the options, whose call-back uses the rig, have to be filled in before the
  // rig can be built.
  std::optional<ShellRig> rig;
  core::EditorState* text = nullptr;

  EndRig() {
    ShellRig::Options o;
    o.onSessionEnd = [this] {
      ++seen.calls;
      seen.awake = rig->kernel.programAwake();
      seen.text = text->fileName.str();
    };
    rig.emplace(o);
    rig->beforeInstall = [this] {
      // A record of the program's own, which is swapped out while it sleeps.
      text = &rig->program.data.get<core::EditorState>();
      text->fileName = kUnsaved;
    };
  }
};

// The session ends: ShellEnded comes out of the bridge's wait.
std::optional<shell::ShellEnded> runToEnd(ShellRig& rig, const std::function<void()>& step = nullptr) {
  // The condition is never true, so only the exception or the 10-second limit ends the wait; an
  // empty result means the session did not end.
  try {
    rig.runUntil([&] {
      if (step) step();
      return false;
    }, 10000);
  } catch (const shell::ShellEnded& e) {
    return e;
  }
  return std::nullopt;
}

TEST(SessionEnd, ShellExitWhileAsleepWakesTheProgramForTheCopyFromItsOwnMemory) {
  EndRig r;
  ShellRig& rig = *r.rig;
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("exit 3\r");
  auto end = runToEnd(rig);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 3);
  EXPECT_EQ(end->signal, 0);
  EXPECT_EQ(r.seen.calls, 1);
  EXPECT_TRUE(r.seen.awake);
  EXPECT_EQ(r.seen.text, kUnsaved) << "the copy is made with the program's image swapped in";
  // The one wake-up is the one made for the copy; no hot key was typed.
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kExternalRequest);
}

TEST(SessionEnd, ShellKilledWhileAwakeEndsAtTheProgramsNextWait) {
  EndRig r;
  ShellRig& rig = *r.rig;
  bool killed = false;
  rig.awakeStep = [&] {
    if (!killed) kill(rig.host.pty().pid(), SIGKILL);
    killed = true;
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("\x1b\x05");
  auto end = runToEnd(rig);
  ASSERT_TRUE(end);
  // The shell convention for death by signal: 128 + 9 = 137.
  EXPECT_EQ(end->status, 128 + SIGKILL);
  EXPECT_EQ(r.seen.calls, 1);
  EXPECT_TRUE(r.seen.awake);
  EXPECT_EQ(r.seen.text, kUnsaved);
  EXPECT_EQ(rig.wakes.size(), 1u) << "no second wake-up was needed";
}

TEST(SessionEnd, HangUpAndTerminationAreCaughtOnBothStacks) {
  struct Case {
    int signal;
    bool whileAwake;
  };
  // Every catchable signal that would end the process ends the session in
  // order, with the copy.
  const Case cases[] = {{SIGHUP, false}, {SIGHUP, true},   {SIGTERM, false}, {SIGTERM, true},
                        {SIGQUIT, true}, {SIGUSR1, false}, {SIGALRM, true},  {SIGPROF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.whileAwake ? " awake" : " asleep"));
    EndRig r;
    ShellRig& rig = *r.rig;
    bool sent = false;
    auto send = [&] {
      if (!sent) raise(c.signal);
      sent = true;
    };
    if (c.whileAwake) rig.awakeStep = send;
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    pid_t shellPid = rig.host.pty().pid();
    if (c.whileAwake) rig.terminal.type("\x1b\x05");
    auto end = runToEnd(rig, c.whileAwake ? std::function<void()>() : std::function<void()>(send));
    ASSERT_TRUE(end) << "the signal ended the session in order";
    EXPECT_EQ(end->signal, c.signal);
    EXPECT_EQ(r.seen.calls, 1);
    EXPECT_EQ(r.seen.text, kUnsaved);
    // The shell was hung up, not left running.
    int status = 0;
    for (int i = 0; i < 200 && kill(shellPid, 0) == 0 && waitpid(shellPid, &status, WNOHANG) == 0; ++i) usleep(10000);
    EXPECT_NE(kill(shellPid, 0), 0) << "the shell still runs";
  }
}

// A broken pipe (a pop-up client or any peer that hung up), raised while
// asleep and while awake, ends nothing: the session goes on.
TEST(SessionEnd, ABrokenPipeEndsNothing) {
  EndRig r;
  ShellRig& rig = *r.rig;
  bool raised = false;
  rig.awakeStep = [&] {
    if (!raised) raise(SIGPIPE);
    raised = true;
    rig.terminal.type("\x1bq");
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  raise(SIGPIPE);
  rig.terminal.type("\x1b\x05");
  ASSERT_TRUE(rig.runUntil([&] { return raised && !rig.kernel.programAwake(); }));
  rig.terminal.type("echo still here\r");
  ASSERT_TRUE(rig.runUntilShown("still here"));
  EXPECT_EQ(r.seen.calls, 0);
}

// An instance stopped (or busy) past the client's wait: the client has
// given up and gone when the instance comes to its request; it answers
// nobody and runs on.
TEST(SessionEnd, AStoppedInstanceOutlivesTheClientThatGaveUp) {
  RuntimeDirectory runtime;
  EndRig r;
  ShellRig& rig = *r.rig;
  shell_testing::ListeningHost listening(rig);
  shell::PopupServer& server = listening.server;
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // Nothing here runs the host while the client waits: as if stopped.
  pid_t client = fork();
  if (client == 0) _exit(shell::requestPopup(server.path()) == shell::PopupAnswer::NoReply ? 0 : 1);
  int status = -1;
  ASSERT_EQ(waitpid(client, &status, 0), client);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the client saw no answer";
  ASSERT_TRUE(rig.runUntil([&] { return !rig.wakes.empty() && !rig.kernel.programAwake(); }, 3000));
  rig.terminal.type("echo still here\r");
  ASSERT_TRUE(rig.runUntilShown("still here"));
  EXPECT_EQ(r.seen.calls, 0);
}

}  // namespace
