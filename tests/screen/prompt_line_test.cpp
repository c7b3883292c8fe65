#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/line_buffer.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"

namespace editor_tests {
namespace {

class PromptLine : public EditorTest {
 protected:
  // The screen while the prompt waited for its first key.
  ScreenShot firstWait() const {
    EXPECT_FALSE(keys.waits().empty());
    return keys.waits().empty() ? ScreenShot{} : keys.waits().front();
  }
};

struct AskCase {
  int length, column;
};

class AskKeyPlacement : public PromptLine, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AskKeyPlacement, CentresOnColumn41) {
  std::string prompt;
  while (int(prompt.size()) < GetParam().length) prompt += char('A' + prompt.size() % 26);
  setText({"first row"});
  keys.type("y");
  platform::Key answer = screen::askKey(p, prompt);
  EXPECT_EQ(answer.character, 'Y');
  ScreenShot s = firstWait();
  int c = GetParam().column;
  EXPECT_EQ(s.row(25), std::string(c - 1, ' ') + prompt);
  EXPECT_EQ(s.attr(25, c), 0x0F);
  EXPECT_EQ(s.attr(25, 1), 0x0F);
  EXPECT_EQ(s.row(1), "first row");  // nothing scrolled
  EXPECT_EQ(f.screen().row(25).substr(0, 4), "EOF:");
}

INSTANTIATE_TEST_SUITE_P(Lengths, AskKeyPlacement,
                         ::testing::Values(AskCase{40, 21}, AskCase{41, 21}, AskCase{38, 22}, AskCase{1, 41},
                                           AskCase{79, 2}, AskCase{80, 1}));

TEST_F(PromptLine, AskKeyReturnsExtendedKeysAndChirpsFirst) {
  keys.key(scan::kF1);
  platform::Key answer = screen::askKey(p, "Question? (Y/n) ");
  EXPECT_EQ(answer.character, 0);
  EXPECT_EQ(answer.scan, 59);
  const std::vector<machine::Tone>& tones = f.pc.machine.ports().tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].frequency, 896);
  EXPECT_EQ(tones[1].frequency, 751);
}

TEST_F(PromptLine, QuietMakesNoChirp) {
  screen::sounds(p).silence();
  keys.type("n");
  EXPECT_FALSE(screen::askDefaultYes(p, "Prompt for each replace? (Y/n) "));
  EXPECT_TRUE(f.pc.machine.ports().tones().empty());
}

struct ConventionCase {
  std::string typed;
  bool defaultNo, defaultYes;
};

class AnswerConventions : public PromptLine, public ::testing::WithParamInterface<ConventionCase> {};

TEST_P(AnswerConventions, OnlyTheOtherLetterChanges) {
  keys.type(GetParam().typed).type(GetParam().typed);
  EXPECT_EQ(screen::askDefaultNo(p, "(y/N)"), GetParam().defaultNo);
  EXPECT_EQ(screen::askDefaultYes(p, "(Y/n)"), GetParam().defaultYes);
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerConventions,
                         ::testing::Values(ConventionCase{"y", true, true}, ConventionCase{"Y", true, true},
                                           ConventionCase{"n", false, false}, ConventionCase{"\r", false, true},
                                           ConventionCase{"\x1b", false, true}, ConventionCase{"q", false, true}));

TEST_F(PromptLine, SearchForStandsAt29WithA38ColumnField) {
  keys.type("ab  \r");
  screen::LineAnswer a = screen::inputLine(p, "Search for: ");
  ScreenShot s = firstWait();
  EXPECT_EQ(s.cells(25, 29, 40), "Search for: ");
  EXPECT_EQ(s.cells(25, 1, 28), std::string(28, ' '));
  EXPECT_EQ(cursorColumn(s), 42);
  EXPECT_EQ(cursorRow(s), 25);
  EXPECT_EQ(a.text, "ab  ");  // blanks typed at the end belong to a search text
  EXPECT_EQ(a.endKey, 13);
  EXPECT_EQ(t.lineWidth, 80);
}

TEST_F(PromptLine, TheFieldHoldsItsWidthAndTheCursorStaysInItsLastColumn) {
  std::string typed;
  for (int i = 0; i < 45; ++i) typed += char('a' + i % 26);
  keys.type(typed + "\r");
  screen::LineAnswer a = screen::inputLine(p, "Search for: ");
  const ScreenShot& last = keys.waits().back();
  EXPECT_EQ(cursorColumn(last), 42 + 37);
  EXPECT_EQ(last.cells(25, 42, 79), typed.substr(0, 37) + typed.back());
  EXPECT_EQ(last.cells(25, 80, 80), " ");
  EXPECT_EQ(last.attr(25, 42), 0x07);
  // The search text ends before the cursor: the last column is not in it.
  EXPECT_EQ(a.text, typed.substr(0, 37));
}

// Backspace in a field filled to its last column pulls the last character
// left and blanks the field's end; Del is an extended key there and does
// nothing.
TEST_F(PromptLine, BackspaceInAFullFieldBlanksItsLastColumnAndDelIsIgnored) {
  std::string typed;
  for (int i = 0; i < 38; ++i) typed += char('a' + i % 26);
  keys.type(typed).key(scan::kDelete).type("\b").enter();
  screen::LineAnswer a = screen::inputLine(p, "File name: ");
  const std::vector<ScreenShot>& waits = keys.waits();
  ASSERT_GE(waits.size(), 3u);
  const ScreenShot& afterDel = waits[waits.size() - 2];
  EXPECT_EQ(afterDel.cells(25, 42, 79), typed);
  EXPECT_EQ(cursorColumn(afterDel), 79);
  const ScreenShot& afterBackspace = waits.back();
  const std::string expected = typed.substr(0, 36) + typed.substr(37);
  EXPECT_EQ(afterBackspace.cells(25, 42, 80), expected + "  ");
  EXPECT_EQ(cursorColumn(afterBackspace), 78);
  EXPECT_EQ(a.text, expected);
  EXPECT_FALSE(e.fileChanged);
}

TEST_F(PromptLine, OtherPromptsDropTrailingBlanks) {
  keys.type("  name  \r");
  EXPECT_EQ(screen::inputLine(p, "File name: ").text, "  name");
  EXPECT_EQ(t.line(0).substr(0, 7), "  name ");
}

TEST_F(PromptLine, EnterOnAnEmptyFieldGivesAnEmptyAnswerForEveryPrompt) {
  for (const char* prompt : {"Search for: ", "Replace with: ", "Left margin: "}) {
    keys.enter();
    EXPECT_EQ(screen::inputLine(p, prompt).text, "") << prompt;
  }
}

TEST_F(PromptLine, EscapeEndsTheInputWithTheTextTyped) {
  keys.type("abc").escape();
  screen::LineAnswer a = screen::inputLine(p, "Search for: ");
  EXPECT_TRUE(a.escaped());
  EXPECT_EQ(a.text, "abc");
}

TEST_F(PromptLine, TypingInTheFieldLeavesTheTextUnchanged) {
  setText({"text line"});
  placeCursor(1, 4);
  e.fileChanged = false;
  keys.type("xy\bz").key(scan::kLeft).type("w\r");
  screen::LineAnswer a = screen::inputLine(p, "Left margin: ");
  EXPECT_EQ(a.text, "xzw");  // arrows do not move in the field
  EXPECT_FALSE(e.fileChanged);
  EXPECT_FALSE(e.lineDirty);
  EXPECT_TRUE(editor::lineBuffer(p).slotBlank(1));
  EXPECT_EQ(line(1), "text line");
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(e.cursorColumn, 4);
}

TEST_F(PromptLine, InsertModeInTheFieldLosesWhatIsPushedPastItsEnd) {
  e.insertMode = true;
  std::string typed(38, 'a');
  keys.type(typed).key(scan::kHome).type("b\r");  // Home is ignored: the cursor stays at the end
  EXPECT_EQ(screen::inputLine(p, "File name: ").text, std::string(37, 'a') + "b");
}

TEST_F(PromptLine, InputNoGapStartsTheFieldRightAfterThePrompt) {
  screen::promptState(p).inputNoGap = true;
  keys.enter();
  screen::inputLine(p, "Path: ");
  EXPECT_EQ(cursorColumn(firstWait()), 32 + 5);
}

TEST_F(PromptLine, WithoutAPromptTheFieldStartsAtTheCursor) {
  p.platform.screen.setCursor(10, 20);
  keys.type("hi\r");
  EXPECT_EQ(screen::inputLine(p, "").text, "hi");
  EXPECT_EQ(f.screen().cells(10, 20, 21), "hi");
}

TEST_F(PromptLine, TheMaskedFieldNeverShowsTheText) {
  keys.type("secret\r");
  screen::LineAnswer a = screen::inputLineMasked(p, "Password: ");
  EXPECT_EQ(a.text, "secret");
  for (const ScreenShot& w : keys.waits()) EXPECT_EQ(w.text().find("secret"), std::string::npos);
  EXPECT_NE(keys.waits().back().row(25).find("******"), std::string::npos);
}

TEST_F(PromptLine, AutoCapitaliseAppliesInTheField) {
  e.autoCapitalize = true;
  keys.type("a b\r");
  EXPECT_EQ(screen::inputLine(p, "File name: ").text, "A B");
}

TEST_F(PromptLine, DigitsStayDigitsInTheFieldWhileLineDrawingIsOn) {
  setText({"text line"});
  placeCursor(1, 4);
  keys.alt('1');
  run();
  ASSERT_NE(e.lineDrawSet, 0);
  keys.type("12\r");
  EXPECT_EQ(screen::inputLine(p, "Left margin: ").text, "12");
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(e.cursorColumn, 4);
  EXPECT_EQ(line(1), "text line");
}

}  // namespace
}  // namespace editor_tests
