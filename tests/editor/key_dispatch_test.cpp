#include <string>
#include <vector>

#include "commands/key_dispatch.h"
#include "editor/line_drawing.h"
#include "editor_fixture.h"

namespace editor_tests {
namespace {

class KeyDispatch : public EditorTest {
 protected:
  std::vector<std::string> promptRows() const {
    std::vector<std::string> rows;
    for (const ScreenShot& w : keys.waits())
      if (w.row(25).rfind("EOF:", 0) != 0) rows.push_back(w.row(25));
    return rows;
  }
};

class EnterAtTheLimit : public KeyDispatch, public ::testing::WithParamInterface<bool> {};

TEST_P(EnterAtTheLimit, IsRefusedAndLeavesFileChangedAsItWas) {
  fillFullLines(500);
  placeCursor(10, 5);
  e.fileChanged = GetParam();
  e.insertMode = true;
  keys.enter().type("q");
  ScreenShot s = run();
  std::string message = "Maximum line limit reached.";
  EXPECT_EQ(promptRows(), std::vector<std::string>{std::string(41 - 13 - 1, ' ') + message});
  EXPECT_EQ(e.fileChanged, GetParam());
  EXPECT_EQ(t.lineCount, 500);
  EXPECT_EQ(line(11).substr(0, 4), "L11 ");
  EXPECT_EQ(e.cursorLine, 10);
  EXPECT_EQ(s.row(10).substr(0, 4), "L10 ");
}

INSTANTIATE_TEST_SUITE_P(FileChanged, EnterAtTheLimit, ::testing::Bool());

TEST_F(KeyDispatch, ExtendedKeysWithoutACommandDoNothing) {
  setText({"text"});
  e.fileChanged = false;
  keys.key(scan::kTab, mod::kShift).key(scan::kF11).key(scan::kCentre);
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), "text");
  EXPECT_FALSE(e.fileChanged);
  EXPECT_EQ(e.cursorColumn, 1);
  EXPECT_EQ(e.lastScanCode, 0);  // forgotten after every key
}

TEST_F(KeyDispatch, TypedKeysTurnFileChangedOnAndSaveTheLineFirst) {
  setText({"before"});
  keys.type("\t");
  run();
  EXPECT_TRUE(e.fileChanged);
  EXPECT_TRUE(e.lineDirty);
  EXPECT_EQ(t.at(1, 1), 9);  // a control character goes into the text
}

TEST_F(KeyDispatch, InLineDrawingModeCtrlHomeTypesAJunctionInsteadOfMoving) {
  setText(std::vector<std::string>(30, "text"));
  e.topLine = 3;
  e.bottomLine = 26;
  placeCursor(10, 2);
  e.lineDrawSet = 120;  // Alt-1's set
  e.fileChanged = false;
  keys.ctrl(scan::kHome);
  run();
  EXPECT_EQ(e.cursorLine, 10);
  EXPECT_EQ(t.at(10, 2), editor::boxElement(p, 13));
  EXPECT_TRUE(e.fileChanged);
  EXPECT_FALSE(e.lineDirty);  // typed without the typed-key handler's steps

  e.lineDrawSet = 0;
  keys.ctrl(scan::kHome);
  run();
  EXPECT_EQ(e.cursorLine, 3);
}

TEST_F(KeyDispatch, AJunctionTypedBelowTheTextStaysInIt) {
  setText({"text"});
  placeCursor(5, 3);
  e.lineDrawSet = 120;
  keys.ctrl(scan::kHome).key(scan::kUp);
  run();
  EXPECT_EQ(t.at(5, 3), editor::boxElement(p, 13));
  EXPECT_EQ(t.lineCount, 5);
}

TEST(FunctionKeyNumber, FollowsTheFourGroups) {
  struct Case {
    uint8_t scan;
    int number;
  };
  for (Case c : {Case{59, 1}, Case{68, 10}, Case{84, 11}, Case{93, 20}, Case{94, 21}, Case{103, 30},
                 Case{104, 31}, Case{113, 40}, Case{58, 0}, Case{69, 0}, Case{83, 0}, Case{114, 0}})
    EXPECT_EQ(commands::functionKeyNumber(c.scan), c.number) << int(c.scan);
}

class ClearCommand : public KeyDispatch {};

TEST_F(ClearCommand, AnUnchangedTextIsClearedWithoutAQuestion) {
  setText({"one", "two"});
  e.fileChanged = false;
  keys.alt('c');
  ScreenShot s = run();
  EXPECT_TRUE(promptRows().empty());
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(t.lineCount, 1);
  EXPECT_EQ(s.cells(25, 48, 74), "<NO NAME>" + std::string(18, ' '));
}

struct ClearCase {
  std::string answer;
  bool cleared;
};

class ClearAnswer : public KeyDispatch, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearAnswer, OnlyYClearsAChangedText) {
  setText({"one", "two"});
  placeCursor(2, 4);
  keys.type("!").alt('c').type(GetParam().answer);
  ScreenShot s = run();
  EXPECT_EQ(promptRows(), std::vector<std::string>{std::string(21, ' ') + "Changes in file.  Clear anyway?  (y/N)"});
  EXPECT_EQ(s.row(1), GetParam().cleared ? "" : "one");
  EXPECT_EQ(t.lineCount, GetParam().cleared ? 1 : 2);
  EXPECT_EQ(e.fileChanged, !GetParam().cleared);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearAnswer,
                         ::testing::Values(ClearCase{"y", true}, ClearCase{"Y", true}, ClearCase{"\r", false},
                                           ClearCase{"n", false}, ClearCase{"\x1b", false}));

TEST_F(KeyDispatch, EscapeAtTheReplaceOrAppendQuestionLeavesTheText) {
  setText({"one", "two"});
  keys.alt('n').escape();
  ScreenShot s = run();
  EXPECT_EQ(promptRows(), std::vector<std::string>{std::string(21, ' ') + "Replace current file or Append (R/a) ?"});
  EXPECT_EQ(s.row(2), "two");
  EXPECT_EQ(t.lineCount, 2);
  EXPECT_FALSE(e.appendMode);
}

TEST_F(KeyDispatch, ReplaceResetsTheBuffer) {
  setText({"one", "two"});
  keys.alt('n').type("r");
  run();
  // The reset text then holds the file list of the (empty) current directory.
  EXPECT_LE(t.lineCount, 1);
  EXPECT_EQ(line(1), "");
  EXPECT_EQ(line(2), "");
  EXPECT_FALSE(e.appendMode);
}

}  // namespace
}  // namespace editor_tests
