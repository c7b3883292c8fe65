#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "pc/bios/printer.h"
#include "platform/printer.h"
#include "support/scripted_host.h"

namespace printing_tests {
namespace {

namespace fs = std::filesystem;
using machine::PrinterSetting;

struct SettingCase {
  std::string value;
  PrinterSetting::Kind kind;
  std::string path;
  std::vector<std::string> command;
};

class PrinterSettingParse : public ::testing::TestWithParam<SettingCase> {};

TEST_P(PrinterSettingParse, ValueNamesTheConnection) {
  PrinterSetting s = PrinterSetting::parse(GetParam().value);
  EXPECT_EQ(s.kind, GetParam().kind);
  EXPECT_EQ(s.path, GetParam().path);
  EXPECT_EQ(s.command, GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrinterSettingParse,
    ::testing::Values(
        SettingCase{"file:/tmp/lpt1.txt", PrinterSetting::Kind::File, "/tmp/lpt1.txt", {}},
        SettingCase{"command:lp", PrinterSetting::Kind::Command, "", {"lp"}},
        // Split at blanks, nothing else: no shell ever sees the value.
        SettingCase{"command:lp  -d office;rm x", PrinterSetting::Kind::Command, "", {"lp", "-d", "office;rm", "x"}},
        SettingCase{"command:", PrinterSetting::Kind::None, "", {}},
        SettingCase{"file:", PrinterSetting::Kind::None, "", {}},
        SettingCase{"", PrinterSetting::Kind::None, "", {}},
        SettingCase{"/dev/lp0", PrinterSetting::Kind::None, "", {}}));

TEST(PrinterSettingEnvironment, UnsetMeansNoPrinter) {
  auto none = [](const char*) -> const char* { return nullptr; };
  EXPECT_EQ(PrinterSetting::fromEnvironment(none).kind, PrinterSetting::Kind::None);
  auto set = [](const char* name) -> const char* {
    return std::string(name) == "VELDRIX_PRINTER" ? "file:/x" : nullptr;
  };
  EXPECT_EQ(PrinterSetting::fromEnvironment(set).path, "/x");
}

// A PC with LPT1 connected as told, and the program's side of it.
class Lpt1 : public ::testing::Test {
 protected:
  Lpt1() : clock({2026, 12, 22, 10, 0, 0, 0, 2}), pc(clock), host(pc, clock), out(pc.machine) {
    dir = fs::temp_directory_path() / ("veldrix-lpt-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~Lpt1() override { fs::remove_all(dir); }

  void connect(PrinterSetting s) {
    printer = std::make_unique<machine::Printer>(pc.machine, std::move(s));
    printer->install();
  }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  machine::FakeClock clock;
  machine::Pc pc;
  testing_support::ScriptedHost host;
  platform::Printer out;
  std::unique_ptr<machine::Printer> printer;
  fs::path dir;
};

TEST_F(Lpt1, NoPrinterIsNeverReadyAndTakesTheTimeOut) {
  connect(PrinterSetting{});
  int64_t before = clock.nowMs();
  EXPECT_FALSE(out.send("x"));
  EXPECT_GE(clock.nowMs() - before, machine::Printer::kTimeOutMs);
}

TEST_F(Lpt1, NothingBehindTheVectorIsNotAPrinter) {
  int64_t before = clock.nowMs();
  EXPECT_FALSE(out.send("x"));
  // Even so the failure takes time, so a caller that retries lets the clock run.
  EXPECT_GE(clock.nowMs() - before, machine::Printer::kTimeOutMs);
}

TEST_F(Lpt1, FileGetsEveryByteAppended) {
  fs::path file = dir / "lpt1.prn";
  connect(PrinterSetting::parse("file:" + file.string()));
  EXPECT_TRUE(out.send("one\r\n"));
  out.endJob();
  EXPECT_TRUE(out.send(std::string("two\0\x1A\r\n", 7)));
  out.endJob();
  EXPECT_EQ(contents(file), std::string("one\r\ntwo\0\x1A\r\n", 12));
}

// Under a UTF-8 host the text arrives as UTF-8 with LF line ends, a CR on
// its own (or ending the job) as itself.
TEST_F(Lpt1, AUtf8HostGetsTheTextAsUtf8) {
  fs::path file = dir / "lpt1.txt";
  PrinterSetting s = PrinterSetting::parse("file:" + file.string());
  s.utf8Text = true;
  connect(s);
  EXPECT_TRUE(out.send("n\x82 \xAB \xB0\r\n\xDA\xC4\xBF\rx\r"));
  out.endJob();
  EXPECT_EQ(contents(file), "n\xC3\xA9 \xC2\xBD \xE2\x96\x91\n\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\rx\r");
}

TEST_F(Lpt1, FileThatCannotBeOpenedIsNotReady) {
  connect(PrinterSetting::parse("file:" + (dir / "missing" / "lpt1.prn").string()));
  EXPECT_FALSE(out.send("x"));
}

TEST_F(Lpt1, CommandGetsTheJobOnItsInput) {
  fs::path file = dir / "job.txt";
  connect(PrinterSetting::parse("command:tee " + file.string()));
  EXPECT_TRUE(out.send("line 1\r\nline 2\r\n"));
  out.endJob();
  // tee finishes on its own once its input has ended.
  for (int i = 0; i < 200 && contents(file).size() < 16; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(contents(file), "line 1\r\nline 2\r\n");
  EXPECT_EQ(printer->output().jobsEnded(), 1);
}

TEST_F(Lpt1, CommandThatDoesNotExistIsNotReady) {
  connect(PrinterSetting::parse("command:/nonexistent/veldrix-no-such-spooler"));
  EXPECT_FALSE(out.send("x"));
}

// A command that ends without reading makes the printer fail, not the
// program die of SIGPIPE.
TEST_F(Lpt1, CommandThatGoesAwayFailsThePrinter) {
  connect(PrinterSetting::parse("command:true"));
  bool failed = false;
  std::string line(4096, 'x');
  for (int i = 0; i < 200 && !failed; ++i) {
    failed = !out.send(line);
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(failed);
}

TEST_F(Lpt1, CaptureCanBeSwitchedOffLine) {
  connect(PrinterSetting::capture());
  EXPECT_TRUE(out.send("ab"));
  printer->output().setOnline(false);
  EXPECT_FALSE(out.send("cd"));
  printer->output().setOnline(true);
  printer->output().acceptOnly(1);
  EXPECT_FALSE(out.send("ef"));
  EXPECT_EQ(printer->output().captured(), "abe");
}

TEST_F(Lpt1, OtherPrintersAreNotFitted) {
  connect(PrinterSetting::capture());
  machine::Registers r;
  r.setAh(machine::lpt::kPrintCharacter);
  r.setAl('x');
  r.dx = 1;
  pc.machine.interrupt(0x17, r);
  EXPECT_TRUE(r.ah() & machine::lpt::kIoError);
  EXPECT_EQ(printer->output().captured(), "");
}

}  // namespace
}  // namespace printing_tests
