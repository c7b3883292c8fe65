// The notify program: started directly, never through a shell, with the
// title and text as two arguments; not waited for, collected once it has
// ended, its failure told once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/terminal/notify_command.h"
#include "support/eventually.h"
#include "support/fake_notify_program.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using host::terminal::NotifyCommand;
using testing_support::FakeNotifyProgram;
using Calls = std::vector<std::vector<std::string>>;

using testing_support::eventually;

bool allEnded(NotifyCommand& c) {
  c.reap();
  return c.running() == 0;
}

TEST(NotifyCommand, RunsTheProgramWithItsWordsThenTitleAndText) {
  testing_support::TemporaryDirectory dir;
  FakeNotifyProgram fake(dir.path());
  NotifyCommand command({fake.path(), "-u", "critical"});
  ASSERT_TRUE(command.start("Veldrix", "14:30 Dentist"));
  ASSERT_TRUE(command.start("Veldrix", "15:00 Call Anna"));
  ASSERT_TRUE(eventually([&] { return allEnded(command); }));
  // Both run at once, so either may record first.
  Calls calls = fake.calls();
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (Calls{{"-u", "critical", "Veldrix", "14:30 Dentist"},
                          {"-u", "critical", "Veldrix", "15:00 Call Anna"}}));
  EXPECT_FALSE(command.takeFailure());
}

TEST(NotifyCommand, ShellWordsInTheTextReachTheProgramAsOneArgumentAndRunNothing) {
  testing_support::TemporaryDirectory dir;
  FakeNotifyProgram fake(dir.path());
  const std::string made = dir.path() + "/x", kept = dir.path() + "/y";
  std::ofstream(kept) << "keep";
  const std::string text = "14:30 $(touch " + made + ") `touch " + made + "` ; rm " + kept + " | rm " + kept + " 'q\"";
  NotifyCommand command({fake.path()});
  ASSERT_TRUE(command.start("Veldrix", text));
  ASSERT_TRUE(eventually([&] { return allEnded(command); }));
  EXPECT_EQ(fake.calls(), (Calls{{"Veldrix", text}}));
  EXPECT_FALSE(fs::exists(made)) << "a command in the text ran";
  EXPECT_TRUE(fs::exists(kept)) << "a command in the text ran";
}

TEST(NotifyCommand, AMissingOrFailingProgramIsToldOnce) {
  testing_support::TemporaryDirectory dir;
  struct Case {
    const char* name;
    std::string program;
    bool starts;
    bool fails;
  } cases[] = {
      {"on the PATH", "true", true, false},
      {"missing", dir.path() + "/no-such-notify", false, false},
      {"missing from the PATH", "no-such-notify-program-anywhere", false, false},
      {"not executable", dir.path() + "/plain-file", false, false},
      {"exits with 3", FakeNotifyProgram(dir.path(), "exit 3\n").path(), true, true},
      {"killed by a signal", "", true, true},
  };
  std::ofstream(dir.path() + "/plain-file") << "not a program\n";
  const std::string killer = dir.path() + "/killed";
  std::ofstream(killer) << "#!/bin/sh\nkill -KILL $$\n";
  chmod(killer.c_str(), 0755);
  cases[5].program = killer;
  for (const Case& c : cases) {
    NotifyCommand command({c.program});
    EXPECT_EQ(command.start("Veldrix", "14:30 Dentist"), c.starts) << c.name;
    ASSERT_TRUE(eventually([&] { return allEnded(command); })) << c.name;
    EXPECT_EQ(command.takeFailure(), c.fails) << c.name;
    EXPECT_FALSE(command.takeFailure()) << c.name << ": told once";
  }
}

// Nobody waits for the program: start comes back while it still runs,
// and it is collected once it has ended.
TEST(NotifyCommand, StartDoesNotWaitForTheProgram) {
  testing_support::TemporaryDirectory dir;
  const std::string gate = dir.path() + "/gate";
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  FakeNotifyProgram fake(dir.path(), "read line < '" + gate + "'\n");
  NotifyCommand command({fake.path()});
  ASSERT_TRUE(command.start("Veldrix", "14:30 Dentist"));
  ASSERT_TRUE(eventually([&] { return fake.calls().size() == 1; }));
  command.reap();
  EXPECT_EQ(command.running(), 1u) << "still waiting at its gate";
  // Open the gate: the program reads its line and ends.
  const int fd = open(gate.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "go\n", 3), 3);
  close(fd);
  EXPECT_TRUE(eventually([&] { return allEnded(command); }));
  EXPECT_FALSE(command.takeFailure());
}

// The resident host blocks the signals it serves; the program must not
// start with them blocked, or Ctrl-C and kill would not reach it.  (Not
// a shell script: a shell clears the mask it was given.)
TEST(NotifyCommand, TheProgramStartsWithNoSignalBlocked) {
  testing_support::TemporaryDirectory dir;
  const std::string mask = dir.path() + "/mask";
  sigset_t block, old;
  sigemptyset(&block);
  for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&block, s);
  sigprocmask(SIG_BLOCK, &block, &old);
  // awk reads its own status and stops before the title and text, which
  // come after it as the names of files to read.
  NotifyCommand command({"awk", "/^SigBlk/ { print > \"" + mask + "\"; exit }", "/proc/self/status"});
  const bool started = command.start("Veldrix", "14:30 Dentist");
  sigprocmask(SIG_SETMASK, &old, nullptr);
  ASSERT_TRUE(started);
  ASSERT_TRUE(eventually([&] { return allEnded(command); }));
  EXPECT_FALSE(command.takeFailure());
  std::ifstream in(mask);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "SigBlk:\t0000000000000000");
}

}  // namespace
