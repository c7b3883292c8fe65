#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"
#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;
using shell_testing::RuntimeDirectory;

// The wake reason expected when the request comes from outside rather than from the hot key.
constexpr int16_t kExternalRequest = 8;

TEST(PopupRequest, WakesASleepingInstanceWithTheExternalReason) {
  RuntimeDirectory runtime;
  ShellRig rig;
  shell_testing::ListeningHost listening(rig);
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));

  // The client runs as another process, as `veldrix --popup` does.
  pid_t client = fork();
  if (client == 0) {
    auto sockets = shell::popupSockets(listening.dir);
    _exit(!sockets.empty() && shell::requestPopup(sockets.front()) == shell::PopupAnswer::Placed ? 0 : 1);
  }
  int status = -1;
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
  bool asked = false, awakeAnswered = false;
  uint16_t lastSlotWhileAwake = 0;
  rig.awakeStep = [&] {
    if (asked) return;
    asked = true;
    pid_t client = fork();
    if (client == 0) _exit(shell::requestPopup(server.path()) == shell::PopupAnswer::Awake ? 0 : 1);
    // The host answers from the program's waits while it is awake.
    int status = -1;
    for (int i = 0; i < 200 && waitpid(client, &status, WNOHANG) != client; ++i) rig.pc.machine.waitForEvent();
    awakeAnswered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    lastSlotWhileAwake = rig.pc.machine.memory().read16(machine::bda::kSegment, machine::bda::kKeyBufferLastSlot);
    rig.terminal.type("\x1bq");
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("\x1b\x05");
  ASSERT_TRUE(rig.runUntil([&] { return asked && !rig.kernel.programAwake(); }));
  int64_t until = shell_testing::monotonicMs() + 500;
  rig.runUntil([&] { return shell_testing::monotonicMs() > until; });
  EXPECT_NE(lastSlotWhileAwake, 0xFFFF) << "nothing written into the program's key buffer";
  EXPECT_EQ(rig.wakes.size(), 1u) << "no wake-up after going back to sleep";
  EXPECT_TRUE(awakeAnswered) << "the client was told the program is awake";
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
    for (int i = 0; i < 200 && !asked; ++i) {
      asked = strangers.takeRequests(true);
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

// A client connected to the socket, as another process would hold it.
class RawClient {
 public:
  explicit RawClient(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { hangUp(); }
  bool connected() const { return connected_; }
  void send(std::string_view text) { ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size())); }
  void hangUp() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // What the server sent, or "" at its end of the connection.
  std::string answer() {
    char buf[16] = {};
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return "(nothing)";
    ssize_t n = recv(fd_, buf, sizeof buf - 1, 0);
    return n > 0 ? std::string(buf, size_t(n)) : "";
  }
  // Whether the server has closed its end (without waiting).
  bool closedByServer() {
    char c;
    return recv(fd_, &c, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// Clients that hang up before their answer (a request sent and the socket
// closed at once, a client that gave up on a stopped instance) are closed
// quietly: the answer written to them raises no SIGPIPE that would end
// this process.
TEST(PopupRequest, AClientThatHangsUpEndsNothing) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  shell::PopupServer server(shell::popupSocketPath(*dir, getpid()), getuid());
  // The default action, as a process that never set it up would have.
  struct sigaction dfl{}, before{};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, &before);
  for (int i = 0; i < 3; ++i) {
    RawClient c(server.path());
    ASSERT_TRUE(c.connected());
    c.send("popup\n");
    c.hangUp();
  }
  EXPECT_TRUE(server.takeRequests(true));
  EXPECT_TRUE(server.clientFds().empty());
  sigaction(SIGPIPE, &before, nullptr);
}

// Silent clients never hold the server: each waits in the list, is read
// once its request comes, and a flood pushes out only the oldest.
TEST(PopupRequest, SilentClientsAreNotWaitedFor) {
  RuntimeDirectory runtime;
  auto dir = shell::popupDirectory(true);
  ASSERT_TRUE(dir);
  shell::PopupServer server(shell::popupSocketPath(*dir, getpid()), getuid());
  std::vector<std::unique_ptr<RawClient>> silent;
  for (size_t i = 0; i < shell::PopupServer::kMostClients + 4; ++i) {
    silent.push_back(std::make_unique<RawClient>(server.path()));
    // Taken as they come (a full backlog would hold the next connect).
    EXPECT_FALSE(server.takeRequests(true));
  }
  EXPECT_EQ(server.clientFds().size(), shell::PopupServer::kMostClients);
  EXPECT_TRUE(silent.front()->closedByServer()) << "the oldest gave way";
  RawClient& late = *silent.back();
  EXPECT_FALSE(late.closedByServer()) << "a client that has not spoken yet is kept";
  late.send("popup\n");
  EXPECT_TRUE(server.takeRequests(true));
  EXPECT_EQ(late.answer(), "ok\n");
  EXPECT_EQ(server.clientFds().size(), shell::PopupServer::kMostClients - 1);
}

}  // namespace

namespace {

// A relative TMPDIR would put the socket folder in whatever folder the run
// started in: it is refused, as a directory that is not private is.
TEST(PopupRequest, ARelativeTemporaryFolderIsNotUsed) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  std::string oldRuntime = runtime ? runtime : "", oldTmp = tmp ? tmp : "";
  unsetenv("XDG_RUNTIME_DIR");
  shell_testing::TemporaryDirectory here;
  std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(here.path());
  std::filesystem::create_directory("relative");
  setenv("TMPDIR", "relative", 1);
  EXPECT_FALSE(shell::popupDirectory(true));
  EXPECT_TRUE(std::filesystem::is_empty("relative")) << "nothing made in the working directory";
  std::filesystem::current_path(cwd);
  if (runtime) setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
  if (tmp) setenv("TMPDIR", oldTmp.c_str(), 1);
  else unsetenv("TMPDIR");
}

}  // namespace
