/*
 * Checks that a pop-up asked for over a Unix socket wakes a sleeping program, and that the socket
 * is closed to others. Each test first points XDG_RUNTIME_DIR at a temporary directory, because
 * popupDirectory looks there, and only then makes a server. Clients are forked children that
 * report the answer through their exit status, while the parent keeps serving requests and polls
 * for the child.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"
#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;
using shell_testing::TemporaryDirectory;

// The wake reason expected when the request comes from outside rather than from the hot key.
constexpr int16_t kExternalRequest = 8;

// XDG_RUNTIME_DIR for the length of a test.
class RuntimeDirectory {
 public:
  RuntimeDirectory() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    if (old) old_ = old;
    // Tells an unset variable from an empty one, so that the destructor unsets it instead of
    // leaving it empty.
    had_ = old != nullptr;
    chmod(dir_.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }
  ~RuntimeDirectory() {
    if (had_) setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  const std::string& path() const { return dir_.path(); }

 private:
  TemporaryDirectory dir_;
  std::string old_;
  bool had_ = false;
};

TEST(PopupRequest, WakesASleepingInstanceWithTheExternalReason) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  ShellRig rig;
  shell::PopupServer server(shell::popupSocketPath(*dir, getpid()), getuid());
  rig.host.listenForPopups(&server);
  rig.awakeStep = [&] { rig.terminal.type("\x1bq"); };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));

  // The client runs as another process, as `veldrix --popup` does.
  pid_t client = fork();
  // The child leaves by _exit, so it runs none of the destructors of the rig and server it shares
  // with the parent by fork.
  if (client == 0) {
    auto sockets = shell::popupSockets(*dir);
    _exit(!sockets.empty() && shell::requestPopup(sockets.front()) == shell::PopupAnswer::Placed ? 0 : 1);
  }
  int status = -1;
  // Polled with WNOHANG, because the server lives in this process: a blocking wait would stop the
  // rig that has to answer the client.
  ASSERT_TRUE(rig.runUntil([&] { return waitpid(client, &status, WNOHANG) == client; }));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the request was placed";
  ASSERT_TRUE(rig.runUntil([&] { return !rig.wakes.empty() && !rig.kernel.programAwake(); }, 3000));
  EXPECT_EQ(rig.wakes[0].reason, kExternalRequest);
}

TEST(PopupRequest, ARequestWhileAwakeDoesNothing) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  ShellRig rig;
  shell::PopupServer server(shell::popupSocketPath(*dir, getpid()), getuid());
  rig.host.listenForPopups(&server);
  bool asked = false;
  uint16_t lastSlotWhileAwake = 0;
  rig.awakeStep = [&] {
    // This step can run again before Alt-Q takes effect; one client is enough.
    if (asked) return;
    asked = true;
    pid_t client = fork();
    if (client == 0) _exit(shell::requestPopup(server.path()) == shell::PopupAnswer::Placed ? 0 : 1);
    // The host answers from the program's waits while it is awake.
    int status = -1;
    // Each wait gives the host a chance to answer; the loop ends when the client is reaped, or
    // after 200 waits.
    for (int i = 0; i < 200 && waitpid(client, &status, WNOHANG) != client; ++i) rig.pc.machine.waitForEvent();
    lastSlotWhileAwake = rig.pc.machine.memory().read16(machine::bda::kSegment, machine::bda::kKeyBufferLastSlot);
    rig.terminal.type("\x1bq");
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("\x1b\x05");
  ASSERT_TRUE(rig.runUntil([&] { return asked && !rig.kernel.programAwake(); }));
  // Half a second for a late wake-up to show itself; the condition is only the time, so the result
  // of runUntil is not needed.
  int64_t until = shell_testing::monotonicMs() + 500;
  rig.runUntil([&] { return shell_testing::monotonicMs() > until; });
  EXPECT_NE(lastSlotWhileAwake, 0xFFFF) << "nothing written into the program's key buffer";
  EXPECT_EQ(rig.wakes.size(), 1u) << "no wake-up after going back to sleep";
}

TEST(PopupRequest, TheSocketIsPrivateAndOtherUsersAreRefused) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  struct stat st{};
  ASSERT_EQ(stat(dir->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, getuid());

  std::string path = shell::popupSocketPath(*dir, getpid());
  {
    // An instance that answers only some other user: this one is refused
    // by the peer's credentials, whatever the file modes.
    shell::PopupServer strangers(path, getuid() + 4242);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    pid_t client = fork();
    if (client == 0) _exit(shell::requestPopup(path) == shell::PopupAnswer::Placed ? 0 : 1);
    bool asked = false;
    // At most 200 turns of 10 ms, about two seconds, ending early on either outcome.
    for (int i = 0; i < 200 && !asked; ++i) {
      asked = strangers.takeRequests();
      if (strangers.refusedCount()) break;
      usleep(10000);
    }
    int status = 0;
    waitpid(client, &status, 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(strangers.refusedCount(), 1);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the client was not told the request was placed";
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "the socket goes with its instance";
}

TEST(PopupRequest, AForeignOrOpenDirectoryIsNotUsed) {
  RuntimeDirectory runtime;
  std::string dir = runtime.path() + "/veldrix";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  EXPECT_FALSE(shell::popupDirectory(true)) << "others may enter it";
  chmod(dir.c_str(), 0700);
  EXPECT_TRUE(shell::popupDirectory(true));
}

TEST(PopupRequest, TheMostRecentlyStartedInstanceComesFirst) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  shell::PopupServer older(shell::popupSocketPath(*dir, 1001), getuid());
  // Sets the two start times apart. The older server has the higher number, 1001 against 1000, so
  // listing the highest number first would fail here.
  usleep(20000);
  shell::PopupServer newer(shell::popupSocketPath(*dir, 1000), getuid());
  auto sockets = shell::popupSockets(*dir);
  ASSERT_EQ(sockets.size(), 2u);
  EXPECT_EQ(sockets[0], newer.path());
  EXPECT_EQ(sockets[1], older.path());
}

}  // namespace
