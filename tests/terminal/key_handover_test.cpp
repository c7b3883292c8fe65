#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/terminal/dos_paths_for_shell.h"
#include "host/terminal/key_handover.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "pty_test_support.h"

namespace terminal_tests {
namespace {

namespace bda = machine::bda;
using namespace std::string_literals;

// A PC whose C: is a temporary directory, with keys put in the BIOS buffer.
class HandOverTest : public ::testing::Test {
 protected:
  HandOverTest() : clock({2026, 12, 22, 10, 0, 0, 0, 2}), pc(clock, settings(dir)) {}
  ~HandOverTest() override { std::filesystem::remove_all(dir); }

  static machine::PcSettings settings(std::string& dir) {
    char pattern[] = "/tmp/veldrix-handover-XXXXXX";
    dir = mkdtemp(pattern);
    machine::PcSettings s;
    s.dos.drives = {machine::DriveSetting{'C', dir}};
    s.dos.startDirectory = dir;
    return s;
  }
  // Keystroke text into the buffer (character 0 and a scan code: an extended key).
  void keys(const std::string& text) {
    machine::Memory& m = pc.machine.memory();
    uint16_t at = bda::kKeyBufferStart;
    for (size_t i = 0; i < text.size(); ++i, at = uint16_t(at + 2)) {
      m.write8(bda::kSegment, at, uint8_t(text[i]));
      m.write8(bda::kSegment, uint16_t(at + 1), text[i] == 0 ? uint8_t(text[++i]) : 0x20);
    }
    m.write16(bda::kSegment, bda::kKeyBufferHead, bda::kKeyBufferStart);
    m.write16(bda::kSegment, bda::kKeyBufferTail, at);
  }

  std::string dir;
  machine::FakeClock clock;
  machine::Pc pc;
};

TEST_F(HandOverTest, TheWaitingKeysBecomeTheCommandLine) {
  struct Case {
    std::string keys;
    std::string line;
    bool entered, printable;
  };
  const Case cases[] = {
      {"dir\r", "dir", true, true},
      {"ls -l\rmore", "ls -l", true, true},  // up to Enter
      {"echo hi", "echo hi", false, true},   // not entered: typed, not run
      {"a\0\x3b" "b\r"s, "ab", true, true},   // extended keys have no text
      {"echo \x1b[2J\r", "echo \xe2\x86\x90[2J", true, false},  // a control byte is never typed
      {"caf\x82\r", "caf\xc3\xa9", true, true},  // code page 437 as UTF-8
  };
  for (const Case& c : cases) {
    keys(c.keys);
    auto command = host::terminal::pendingCommand(pc);
    ASSERT_TRUE(command) << c.keys;
    EXPECT_EQ(command->line, c.line) << c.keys;
    EXPECT_EQ(command->entered, c.entered) << c.keys;
    EXPECT_EQ(command->printable, c.printable) << c.keys;
  }
  keys("");
  EXPECT_FALSE(host::terminal::pendingCommand(pc)) << "no keys, no command";
}

TEST_F(HandOverTest, VxTempRunsTheBatchFilesLinesWithShWithoutTheirCarriageReturns) {
  std::ofstream(dir + "/vx-temp.bat", std::ios::binary) << "echo one\r\necho two\r\n";
  keys("vx-temp\r");
  auto command = host::terminal::pendingCommand(pc);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->line, "tr -d '\\r' < '" + dir + "/vx-temp.bat' | sh");
  EXPECT_TRUE(command->entered);
  // Run here the way the shell would, to show what it does.
  const std::string out = dir + "/out.txt";
  ASSERT_EQ(std::system(("cd / && " + command->line + " > '" + out + "'").c_str()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "one\ntwo\n");

  std::filesystem::remove(dir + "/vx-temp.bat");
  command = host::terminal::pendingCommand(pc);
  EXPECT_EQ(command->line, "vx-temp") << "without the file the keys stay as they are";
}

// A program started from the file list: the shell gets its host path,
// whether its DOS path was typed or went through the batch file.
TEST_F(HandOverTest, AProgramsDosPathBecomesItsQuotedHostPath) {
  std::filesystem::create_directories(dir + "/programs");
  std::ofstream(dir + "/programs/setup.bat") << "echo set up\n";
  std::ofstream(dir + "/game.exe") << "";
  struct Case {
    std::string keys, batch, line;
  };
  const Case cases[] = {
      {"C:\\GAME.EXE\r", "", "'" + dir + "/game.exe'"},
      {"vx-temp\r", "C:\\PROGRAMS\\SETUP.BAT\r\n", "sh '" + dir + "/programs/setup.bat'"},
      {"vx-temp\r", "\r\nC:\\GAME.EXE\r\n\x1a", "'" + dir + "/game.exe'"},
      // Two lines, a missing file, or no Enter: as before.
      {"vx-temp\r", "C:\\GAME.EXE\r\necho two\r\n", "tr -d '\\r' < '" + dir + "/vx-temp.bat' | sh"},
      {"C:\\NOSUCH.EXE\r", "", "C:\\NOSUCH.EXE"},
      {"C:\\GAME.EXE", "", "C:\\GAME.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.batch);
    std::filesystem::remove(dir + "/vx-temp.bat");
    if (!c.batch.empty()) std::ofstream(dir + "/vx-temp.bat", std::ios::binary) << c.batch;
    keys(c.keys);
    auto command = host::terminal::pendingCommand(pc);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->line, c.line);
    EXPECT_TRUE(command->printable);
  }
}

TEST(HandOver, ShellWordsQuoteEverything) {
  EXPECT_EQ(host::terminal::quoteForShell("/tmp/a b"), "'/tmp/a b'");
  EXPECT_EQ(host::terminal::quoteForShell("/tmp/it's$x"), "'/tmp/it'\\''s$x'");
}

TEST(HandOver, PrintingShowsTheLineAndTypesNothing) {
  Pty pty;
  host::terminal::PendingCommand c{"dir", true, true};
  EXPECT_EQ(host::terminal::handOver(c, true, pty.slave, pty.slave), host::terminal::HandOverWay::Printed);
  EXPECT_TRUE(pty.readUntil("dir\r\n", 1000)) << pty.output;
}

TEST(HandOver, TypedWhereTheSystemAllowsItElsePrinted) {
  Pty pty;
  host::terminal::PendingCommand c{"echo typed", true, true};
  const auto way = host::terminal::handOver(c, false, pty.slave, pty.slave);
  if (way == host::terminal::HandOverWay::Typed) {
    // The line waits in the terminal's input for whatever reads it next.
    char buf[64] = {};
    fcntl(pty.slave, F_SETFL, O_NONBLOCK);
    ssize_t n = read(pty.slave, buf, sizeof buf - 1);
    EXPECT_EQ(std::string(buf, n > 0 ? size_t(n) : 0), "echo typed\n");
  } else {
    EXPECT_TRUE(pty.readUntil("echo typed\r\n", 1000)) << pty.output;
  }
  // A line with a control character is only ever printed.
  host::terminal::PendingCommand unsafe{"echo \xe2\x86\x90", true, false};
  EXPECT_EQ(host::terminal::handOver(unsafe, false, pty.slave, pty.slave), host::terminal::HandOverWay::Printed);
}

}  // namespace
}  // namespace terminal_tests
