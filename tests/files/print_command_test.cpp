#include <gtest/gtest.h>

#include <string>

#include "core/key_codes.h"
#include "pc/bios/printer.h"
#include "support/program_fixture.h"

namespace printing_tests {
namespace {

using testing_support::ProgramFixture;

// The whole program with a capturing printer on LPT1.
class PrintCommand : public ::testing::Test {
 protected:
  explicit PrintCommand(machine::DateTime start = {2026, 12, 22, 10, 0, 0, 0, 2})
      : f(start), printer(f.pc.machine, machine::PrinterSetting::capture()) {
    printer.install();
  }

  // Puts the text in the buffer once the editor has started.
  void text(std::vector<std::string> lines) {
    f.host.then([this, lines] {
      core::TextBuffer& t = f.program.text;
      for (size_t i = 0; i < lines.size(); ++i) {
        t.setLine(int(i + 1), lines[i]);
        t.recomputeUsedLength(int(i + 1));
      }
      t.lineCount = int16_t(lines.size());
    });
  }
  void block(int startLine, int endLine, int left, int right) {
    f.host.then([=, this] {
      core::EditorState& e = f.program.editor;
      e.blockStartLine = int16_t(startLine);
      e.blockEndLine = int16_t(endLine);
      e.blockLeftColumn = int16_t(left);
      e.blockRightColumn = int16_t(right);
    });
  }
  const std::string& printed() { return printer.output().captured(); }
  bool asked(const std::string& question) {
    for (const auto& s : f.host.waits())
      if (s.row(25).find(question) != std::string::npos) return true;
    return false;
  }

  ProgramFixture f;
  machine::Printer printer;
};

const std::string kReady = "Make sure printer is ready. Press Enter.";
const std::string kSpaces = "Enter number of spaces to leave before printing:";
const std::string kNotReady = "Printer not ready. Correct and press Enter.";
const std::string kContinue = "Continue or Abort? (C/a)";

TEST_F(PrintCommand, TextIsSentLineByLineWithoutTrailingBlanks) {
  text({"First line   ", "", "  third"});
  f.host.alt('p').enter();
  f.run();
  EXPECT_TRUE(asked(kReady));
  EXPECT_EQ(printed(), "First line\r\n\r\n  third\r\n");
  EXPECT_EQ(printer.output().jobsEnded(), 1);
  EXPECT_EQ(f.program.text.lineCount, 3);
}

TEST_F(PrintCommand, EscapeAtTheReadyQuestionPrintsNothing) {
  text({"First line"});
  f.host.alt('p').escape();
  f.run();
  EXPECT_EQ(printed(), "");
}

TEST_F(PrintCommand, ShortOneLineBlockGoesOutBare) {
  text({"0123456789abcdefghijklmnopqrstuvwxyz"});
  block(1, 1, 10, 29);
  f.host.alt('p').enter();
  f.run();
  EXPECT_EQ(printed(), "9abcdefghijklmnopqrs");
  EXPECT_FALSE(asked(kSpaces));
}

TEST_F(PrintCommand, OneLineBlockOfTwentyOneColumnsAsksForSpaces) {
  text({"0123456789abcdefghijklmnopqrstuvwxyz"});
  block(1, 1, 10, 30);
  f.host.alt('p').enter().type("0\r");
  f.run();
  EXPECT_TRUE(asked(kSpaces));
  EXPECT_EQ(printed(), "9abcdefghijklmnopqrst\r\n");
}

TEST_F(PrintCommand, LineBlockKeepsEveryColumnAfterTheSpaces) {
  text({"one", "two", "three"});
  block(1, 2, 1, 80);
  f.host.alt('p').enter().type("5\r");
  f.run();
  std::string blanks5(5, ' ');
  EXPECT_EQ(printed(), blanks5 + "one" + std::string(77, ' ') + "\r\n" + blanks5 + "two" + std::string(77, ' ') + "\r\n");
  // The block stays marked.
  EXPECT_EQ(f.program.editor.blockStartLine, 1);
  EXPECT_EQ(f.program.editor.blockEndLine, 2);
}

struct SpacesCase {
  std::string answer;
  int blanks;
};

// The parameter base first: the fixture is large, and the sanitizer rejects
// a base that lies too far from the start of the object.
class PrintSpaces : public ::testing::WithParamInterface<SpacesCase>, public PrintCommand {};

TEST_P(PrintSpaces, AnswerGivesTheBlanksBeforeEachLine) {
  text({"ab", "cd"});
  block(1, 2, 1, 2);
  f.host.alt('p').enter().type(GetParam().answer + "\r");
  f.run();
  std::string lead(size_t(GetParam().blanks), ' ');
  EXPECT_EQ(printed(), lead + "ab\r\n" + lead + "cd\r\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, PrintSpaces,
                         ::testing::Values(SpacesCase{"3.6", 4}, SpacesCase{"2.5", 2}, SpacesCase{"letters", 0},
                                           SpacesCase{"", 0}, SpacesCase{"-7", 0}, SpacesCase{"99999", 80},
                                           SpacesCase{"80", 80}));

TEST_F(PrintCommand, EscapeAtTheSpacesQuestionPrintsNothing) {
  text({"ab", "cd"});
  block(1, 2, 1, 2);
  f.host.alt('p').enter().type("5").escape();
  f.run();
  EXPECT_EQ(printed(), "");
}

// The first line fails half way: it is sent again from its start.
TEST_F(PrintCommand, FailedLineIsSentAgainFromItsStart) {
  text({"Hello", "World"});
  printer.output().acceptOnly(3);
  f.host.alt('p').enter().then([this] { printer.output().acceptOnly(SIZE_MAX); }, 20);
  f.run();
  EXPECT_EQ(printed(), "HelHello\r\nWorld\r\n");
  EXPECT_FALSE(asked(kNotReady));
}

// A key pressed while printing stops before the next line with a question.
TEST_F(PrintCommand, KeyDuringPrintingAsksContinueOrAbort) {
  text({"one", "two", "three"});
  // The printer holds back the second line for a moment, during which the
  // user presses x; then it takes everything.
  printer.output().acceptOnly(5);
  f.host.alt('p').enter();
  f.host.then([this] { printer.output().acceptOnly(SIZE_MAX); }, 5).type("x").wait(500).type("a");
  f.run();
  EXPECT_TRUE(asked(kContinue));
  EXPECT_EQ(printed(), "one\r\ntwo\r\n");
  // The key went to the question, not into the text.
  EXPECT_EQ(f.program.text.line(1).substr(0, 4), "one ");
}

TEST_F(PrintCommand, ContinueAfterTheQuestionPrintsTheRest) {
  text({"one", "two", "three"});
  printer.output().acceptOnly(5);
  f.host.alt('p').enter();
  f.host.then([this] { printer.output().acceptOnly(SIZE_MAX); }, 5).type("x").wait(500).type("c");
  f.run();
  EXPECT_TRUE(asked(kContinue));
  EXPECT_EQ(printed(), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(PrintCommand, PrinterOffLineIsRetriedSilentlyThenAsked) {
  text({"one"});
  printer.output().setOnline(false);
  bool askedEarly = true;
  f.host.alt('p').enter();
  // 10:02:59: the reading is 1002, within 2 of 1000: still retrying.
  f.host.then([&] { askedEarly = f.screen().row(25).find(kNotReady) != std::string::npos; }, 178000);
  // 10:03 and later: asked; the user switches the printer on and answers.
  f.host.then([this] { printer.output().setOnline(true); }, 10000).enter();
  f.run();
  EXPECT_FALSE(askedEarly);
  EXPECT_TRUE(asked(kNotReady));
  EXPECT_EQ(printed(), "one\r\n");
}

TEST_F(PrintCommand, EscapeAtPrinterNotReadyEndsThePrinting) {
  text({"one", "two"});
  printer.output().setOnline(false);
  f.host.alt('p').enter().wait(200000).escape().then([this] { printer.output().setOnline(true); });
  f.run();
  EXPECT_TRUE(asked(kNotReady));
  EXPECT_EQ(printed(), "");
  // Back in the editor: typing goes into the text again.
  f.host.type("z");
  f.resume();
  EXPECT_EQ(f.program.text.at(1, 1), 'z');
}

// The wait is counted on hours x 100 + minutes: over a full hour the
// reading jumps by 41, and past midnight it goes on from 2400.
struct ClockCase {
  machine::DateTime start;
  int64_t quietMs;  // still retrying without a question this long
  int64_t askedMs;  // asked by then
};

class PrinterWaitAcrossTheClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PrinterWaitAcrossTheClock, QuestionComesWhenTheReadingMovesOnByMoreThanTwo) {
  ProgramFixture f(GetParam().start);
  machine::Printer printer(f.pc.machine, machine::PrinterSetting::capture());
  printer.install();
  printer.output().setOnline(false);
  bool askedEarly = true;
  bool askedLater = false;
  f.host.alt('p').enter();
  f.host.then([&] { askedEarly = f.screen().row(25).find(kNotReady) != std::string::npos; }, GetParam().quietMs);
  f.host.then([&] { askedLater = f.screen().row(25).find(kNotReady) != std::string::npos; },
              GetParam().askedMs - GetParam().quietMs);
  f.host.escape();
  f.run();
  EXPECT_FALSE(askedEarly);
  EXPECT_TRUE(askedLater);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, PrinterWaitAcrossTheClock,
    ::testing::Values(ClockCase{{2026, 12, 22, 10, 59, 0, 0, 2}, 55000, 65000},  // 1059 -> 1100
                      ClockCase{{2026, 12, 22, 23, 59, 30, 0, 2}, 25000, 35000},  // 2359 -> 0000
                      ClockCase{{2026, 12, 22, 23, 58, 0, 0, 2}, 115000, 125000}));  // 2358 -> 0000

}  // namespace
}  // namespace printing_tests

namespace printing_tests {
namespace {

// A machine with nothing on LPT1 says so at once: no wait, nothing sent.
TEST(PrintWithoutPrinter, SaysSoAtOnce) {
  ProgramFixture f;
  f.host.alt('p').type("x");
  f.run();
  bool told = false, askedReady = false;
  for (const auto& s : f.host.waits()) {
    told |= s.row(25).find("No printer attached") != std::string::npos;
    askedReady |= s.row(25).find(kReady) != std::string::npos;
  }
  EXPECT_TRUE(told);
  EXPECT_FALSE(askedReady);
}

// A key while the printer keeps failing brings the question at once
// instead of after two minutes of retries; Escape there ends printing.
TEST_F(PrintCommand, AKeyWhileThePrinterFailsAsksAtOnce) {
  text({"one"});
  printer.output().setOnline(false);
  bool askedSoon = false;
  f.host.alt('p').enter().wait(1000).type("x");
  f.host.then([&] { askedSoon = f.screen().row(25).find(kNotReady) != std::string::npos; }, 1000).escape();
  f.run();
  EXPECT_TRUE(askedSoon);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(f.program.text.line(1).substr(0, 4), "one ");
}

}  // namespace
}  // namespace printing_tests
