#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/instance_record.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// A process id that no longer runs: a child that has ended and been reaped.
pid_t deadPid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

void makeSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
}

// A run killed outright left its socket, bin folder and swap files: the
// next start removes what its record names, and nothing else (not a stray
// swap file nobody recorded, not what a live run recorded).
TEST(InstanceRecord, AStartRemovesWhatDeadRunsRecordedAndNothingElse) {
  testing_support::TemporaryDirectory dir("veldrix-record");
  testing_support::TemporaryDirectory swap("veldrix-swap");
  const std::string d = dir.path(), s = swap.path();
  const pid_t dead = deadPid();
  makeSocket(d + "/popup-" + std::to_string(dead) + ".sock");
  fs::create_directory(d + "/bin-dead");
  std::ofstream(d + "/bin-dead/vx-temp") << "script";
  std::ofstream(s + "/sr00") << "memory";
  std::ofstream(s + "/sr01") << "the text in clear";
  std::ofstream(s + "/sr02") << "a stray file";
  {
    std::ofstream record(d + "/instance-" + std::to_string(dead));
    record << d << "/popup-" << dead << ".sock\n" << d << "/bin-dead\n" << s << "/sr00\n" << s << "/sr01\n";
  }
  app::InstanceRecord live(d, getpid());
  std::ofstream(s + "/sr03") << "a live run's";
  live.add(s + "/sr03");

  app::InstanceRecord::removeDeadInstances(d);
  EXPECT_FALSE(fs::exists(d + "/popup-" + std::to_string(dead) + ".sock"));
  EXPECT_FALSE(fs::exists(d + "/bin-dead"));
  EXPECT_FALSE(fs::exists(s + "/sr00"));
  EXPECT_FALSE(fs::exists(s + "/sr01"));
  EXPECT_FALSE(fs::exists(d + "/instance-" + std::to_string(dead)));
  EXPECT_TRUE(fs::exists(s + "/sr02")) << "a stray swap file stays";
  EXPECT_TRUE(fs::exists(s + "/sr03")) << "a live run's files stay";
  EXPECT_TRUE(fs::exists(d + "/instance-" + std::to_string(getpid())));
  live.remove();
  EXPECT_FALSE(fs::exists(d + "/instance-" + std::to_string(getpid())));
}

}  // namespace
