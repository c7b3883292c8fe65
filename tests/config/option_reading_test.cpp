#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/config/command_line.h"
#include "tools/config/option_messages.h"
#include "tools/config/option_reading.h"

namespace config_tests {
namespace {

using config::OptionFailure;

// What one command tail should read as; the defaults are those of the
// empty command line.
struct Expected {
  bool resident = false;
  bool diskSwap = false;
  std::string swapDirectory = "";
  int fore = 7, back = 0, high = 15;
  bool quiet = false;
  std::string dataDir = "";
  int mask = 12, scan = 18;
  int screenCopy = 100;
  std::string reminderFile = "";
  int reminderDays = 0;
  bool reminderSort = false;
  int left = 1, right = 80;
  bool marginsRefused = false;
};

struct Case {
  const char* tail;
  Expected want;
};

class ReadsEveryOption : public ::testing::TestWithParam<Case> {};

TEST_P(ReadsEveryOption, AsTheRulesSay) {
  const Case& c = GetParam();
  const config::OptionReading r = config::parseOptions(c.tail);
  const config::OptionValues& v = r.values;
  const Expected& w = c.want;
  SCOPED_TRACE(std::string("command tail: ") + c.tail);
  EXPECT_EQ(r.failure, OptionFailure::None) << r.failureText;
  EXPECT_EQ(v.residentMode, w.resident);
  EXPECT_EQ(v.diskSwap, w.diskSwap);
  EXPECT_EQ(v.swapDirectory.str(), w.swapDirectory);
  EXPECT_EQ(v.foreColor, w.fore);
  EXPECT_EQ(v.backColor, w.back);
  EXPECT_EQ(v.highColor, w.high);
  EXPECT_EQ(v.quiet, w.quiet);
  EXPECT_EQ(v.dataDir.str(), w.dataDir);
  EXPECT_EQ(v.hotKeyMask, w.mask);
  EXPECT_EQ(v.hotKeyScan, w.scan);
  EXPECT_EQ(v.screenCopyOption, w.screenCopy);
  EXPECT_EQ(v.reminderFile.str(), w.reminderFile);
  EXPECT_EQ(v.reminderDays, w.reminderDays);
  EXPECT_EQ(v.reminderSort, w.reminderSort);
  EXPECT_EQ(v.leftMargin, w.left);
  EXPECT_EQ(v.rightMargin, w.right);
  EXPECT_EQ(r.margins.refused, w.marginsRefused);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadsEveryOption,
    ::testing::Values(
        Case{"", {}},
        Case{"   ", {}},
        // Either case, any order; the last option still ends in a blank.
        Case{"/m /q", {.resident = true, .quiet = true}},
        Case{"/E", {.resident = true}},
        Case{"/MAR=5,70 /Q", {.quiet = true, .left = 5, .right = 70}},
        Case{"/QUIET", {}},
        Case{"/MX /EGG", {}},
        // Colours: two characters each.
        Case{"/FG14 /BG01 /HL12", {.fore = 14, .back = 1, .high = 12}},
        Case{"/FG=1", {.fore = 0}},
        Case{"/FG7 /BG1", {.fore = 7, .back = 1}},
        Case{"/fg3/bg4", {.fore = 3, .back = 4}},
        Case{"/FG14 /FG02", {.fore = 14}},  // the first occurrence counts
        // The hot key.
        Case{"/H=3,0", {.mask = 3, .scan = 0}},
        Case{"/H=8,59", {.mask = 8, .scan = 59}},
        Case{"/H=12", {.mask = 12, .scan = 0}},
        Case{"/H=2.5,30", {.mask = 2, .scan = 30}},  // halves go to the even neighbour
        Case{"/H=3.5,30", {.mask = 4, .scan = 30}},
        Case{"/SNOW", {.screenCopy = 0}},
        // The data directory always ends in one backslash.
        Case{"/D=C:\\DATA", {.dataDir = "C:\\DATA\\"}},
        Case{"/D=C:\\DATA\\", {.dataDir = "C:\\DATA\\"}},
        Case{"/d=c:\\data /q", {.quiet = true, .dataDir = "C:\\DATA\\"}},
        Case{"/D= /Q", {.quiet = true, .dataDir = ""}},
        Case{"/Q /D=", {.quiet = true, .dataDir = ""}},
        // The reminder file.
        Case{"/R030=APPT.CAL /SORT", {.reminderFile = "APPT.CAL ", .reminderDays = 30, .reminderSort = true}},
        Case{"/R999 APPT.CAL", {.reminderFile = "APPT.CAL", .reminderDays = 999}},
        Case{"/R007=C:\\CAL\\VX-APPT.CAL /Q", {.quiet = true, .reminderFile = "C:\\CAL\\VX-APPT.CAL", .reminderDays = 7}},
        Case{"/R010=A.CAL/SORT", {.reminderFile = "A.CAL", .reminderDays = 10, .reminderSort = true}},
        Case{"/SORT", {}},
        // Margins.
        Case{"/MAR=5,70", {.left = 5, .right = 70}},
        Case{"/MAR 10,60", {.left = 10, .right = 60}},
        Case{"/MAR=70,5", {.marginsRefused = true}},
        Case{"/MAR=0,70", {.marginsRefused = true}},
        Case{"/MAR=5,5", {.left = 5, .right = 5}},
        // Accepted, and held at the lines' 80 columns.
        Case{"/MAR=5,120", {.left = 5, .right = 80}},
        Case{"/MAR=90,120", {.marginsRefused = true}},
        // Without a comma there is no right margin.
        Case{"/MAR=5", {.marginsRefused = true}},
        // Disk swapping makes the program resident.
        Case{"/S=C:\\SWAP", {.resident = true, .diskSwap = true, .swapDirectory = "C:\\SWAP"}},
        Case{"/S= /Q", {.resident = true, .diskSwap = true, .swapDirectory = "", .quiet = true}},
        Case{"/S=", {.resident = true, .diskSwap = true, .swapDirectory = ""}}));

TEST(OptionFailures, EndTheReadingWithTheirMessage) {
  struct Failure {
    std::string tail;
    OptionFailure failure;
    std::string text;
  };
  const Failure cases[] = {
      {"/H=16,18", OptionFailure::ShiftMaskTooHigh, "Error specifying Shift Key.  16 is too high. See doc file."},
      {"/H=15.5,18", OptionFailure::ShiftMaskTooHigh, "Error specifying Shift Key.  16 is too high. See doc file."},
      {"/D=/root/notes", OptionFailure::NotADosPath, "/D= needs a DOS directory such as C:\\DATA, not /ROOT/NOTES"},
      {"/D=C:\\X/BG04", OptionFailure::NotADosPath, "/D= needs a DOS directory such as C:\\DATA, not C:\\X/BG04"},
      {"/S=/tmp", OptionFailure::NotADosPath, "/S= needs a DOS directory such as C:\\SWAP, not /TMP"},
      {"/R999 /home/me/appt.cal", OptionFailure::NotADosPath,
       "/R needs a DOS file name such as C:\\VX-APPT.CAL, not /HOME/ME/APPT.CAL"},
      {std::string(127, 'x'), OptionFailure::CommandLineTooLong,
       "The command line has 127 characters; DOS passes at most 126."},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.tail);
    const config::OptionReading r = config::parseOptions(c.tail);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.failureText, c.text);
  }
  // A refused path value sets nothing else, not even resident mode.
  const config::OptionReading r = config::parseOptions("/M /S=/tmp /Q");
  EXPECT_FALSE(r.values.residentMode);
  EXPECT_FALSE(r.values.diskSwap);
  EXPECT_FALSE(r.values.quiet);
  // The 126 characters a command tail holds are read.
  EXPECT_EQ(config::parseOptions("/Q" + std::string(124, ' ')).failure, OptionFailure::None);
}

TEST(OptionMessages, PrintNumbersWithTheirBlanks) {
  EXPECT_EQ(config::invalidMarginsLine(5, 3), "Invalid margins:  5  3 ");
  EXPECT_EQ(config::invalidMarginsLine(-2, 0), "Invalid margins: -2  0 ");
  EXPECT_EQ(config::numberWithBlanks(-32768), "-32768 ");
  const config::OptionReading r = config::parseOptions("/MAR=70,5");
  EXPECT_EQ(config::invalidMarginsLine(r.margins.left, r.margins.right), "Invalid margins:  70  5 ");
}

TEST(CommandLine, IsTheTailUpperCasedWithOneBlankAfterIt) {
  EXPECT_EQ(config::buildCommandLine(""), " ");
  EXPECT_EQ(config::buildCommandLine("  /q /d=c:\\x"), "/Q /D=C:\\X ");
  EXPECT_EQ(config::buildCommandLine("/m\r/q"), "/M ");
  EXPECT_EQ(config::buildCommandLine("\xe4/q"), "\xe4/Q ");  // only a-z change
}

// Any bytes read as some options, within the limits the users rely on.
TEST(OptionReading, AnyTextGivesUsableValues) {
  std::mt19937 random(12);
  const std::string alphabet = "/=,. -0123456789MESFGBHLQDNOWRTAmq\\:";
  for (int round = 0; round < 20000; ++round) {
    std::string tail;
    int length = int(random() % 40);
    for (int i = 0; i < length; ++i)
      tail += round % 5 == 0 ? char(random() % 256) : alphabet[random() % alphabet.size()];
    const config::OptionReading r = config::parseOptions(tail);
    if (r.failure != OptionFailure::None) continue;
    const config::OptionValues& v = r.values;
    ASSERT_GE(v.leftMargin, 1) << tail;
    ASSERT_LE(v.leftMargin, v.rightMargin) << tail;
    ASSERT_LE(v.rightMargin, 80) << tail;
    ASSERT_LE(v.hotKeyMask, 15) << tail;
    ASSERT_TRUE(v.dataDir.empty() || v.dataDir.view().back() == '\\') << tail;
    ASSERT_EQ(v.dataDir.view().find('/'), std::string_view::npos) << tail;
    ASSERT_EQ(v.swapDirectory.view().find('/'), std::string_view::npos) << tail;
  }
}

}  // namespace
}  // namespace config_tests
