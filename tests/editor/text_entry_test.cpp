/*
 * Plays scripted keys into the editor and checks what typing, Enter, Del, Backspace, word wrap,
 * margins and the toggles do to the text. A test prepares text, margins and cursor, queues keys on
 * `keys`, and then calls run(), which plays them; only after that are the text buffer, the editor
 * state and the returned screen compared. The parameterised classes inherit the same set-up and
 * add a table of cases. Insert mode is off at the start, so tests that need it queue the Ins key
 * first.
 */
#include <string>
#include <vector>

#include "editor/line_buffer.h"
#include "editor_fixture.h"
#include "screen/sounds.h"
#include "screen/status_line.h"
#include "support/case_name.h"

namespace editor_tests {
namespace {

// n words of "alpha " followed by last, so the text ends in column
// 6n + last's length.
std::string alphas(int n, const std::string& last) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "alpha ";
  return s + last;
}

class TextEntry : public EditorTest {
 protected:
  // The margin is kept twice, as a number in the editor state and as three digits in the status
  // line. Setting both keeps them in step without going through the Alt-J prompt.
  void setRightMargin(int column) {
    e.rightMargin = int16_t(column);
    screen::setStatusField(p, screen::status::kRightMargin, screen::threeDigits(column));
  }
};

TEST_F(TextEntry, EnterInAFullWindowKeepsTheCursorOnRow12AndInsertsNothing) {
  fillFullLines(100);
  for (int i = 0; i < 20; ++i) keys.enter();
  ScreenShot s = run();
  EXPECT_EQ(e.cursorLine, 21);
  EXPECT_EQ(cursorRow(s), 12);
  EXPECT_EQ(s.row(12).substr(0, 4), "L21 ");
  EXPECT_EQ(t.lineCount, 100);  // overtype Enter only moves
  EXPECT_EQ(line(2).substr(0, 3), "L2 ");
}

TEST_F(TextEntry, OvertypeEnterMovesAndExtendsTheTextAtItsEnd) {
  setText({"  one", "two"});
  placeCursor(1, 4);
  std::vector<std::pair<int, int>> seen;
  auto probe = [&] { seen.emplace_back(e.cursorLine, e.cursorColumn); };
  keys.enter().then(probe).enter().then(probe);
  ScreenShot s = run();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}, {3, 1}}));  // under the indent
  EXPECT_EQ(line(1), "  one");
  EXPECT_EQ(line(2), "two");
  EXPECT_EQ(t.lineCount, 3);
  EXPECT_EQ(line(3), "");
}

// One split: `column` is the 1-based cursor column in `text`, and `first` and `second` are the two
// rows expected after Enter.
struct SplitCase {
  const char* name;
  std::string text;
  int column;
  std::string first, second;
};

class InsertEnter : public TextEntry, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(InsertEnter, SplitsAtTheCursorAndKeepsTheCursorThere) {
  const SplitCase& c = GetParam();
  setText({c.text, "after"});
  placeCursor(1, c.column);
  // Ins must come before Enter, because in overtype mode Enter only moves the cursor.
  keys.key(scan::kInsert).enter();
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), c.first);
  EXPECT_EQ(s.row(2), c.second);
  EXPECT_EQ(s.row(3), "after");
  EXPECT_EQ(t.lineCount, 3);
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(e.cursorColumn, c.column);
  // The blank before the split does not count as used: "hello world" split at column 7 leaves
  // "hello" with length 5, not 6.
  EXPECT_EQ(t.usedLength[1], int(c.first.size()));
}

// In the indented case column 10 is the w of "world"; the new line repeats the three blanks of the
// indent, giving "   world". At column 1 nothing stays behind, so the first line becomes empty and
// the whole word moves down.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertEnter,
    ::testing::Values(SplitCase{"TwoWords", "hello world", 7, "hello", "world"},
                      SplitCase{"IndentedLine", "   hello world", 10, "   hello", "   world"},
                      SplitCase{"AtColumnOne", "hello", 1, "", "hello"}),
    testing_support::CaseName());

TEST_F(TextEntry, InsertEnterOnABlankLineInsertsAnotherAndMovesIntoIt) {
  setText({"top", "", "bottom"});
  placeCursor(2, 1);
  keys.key(scan::kInsert).enter();
  run();
  EXPECT_EQ(t.lineCount, 4);
  EXPECT_EQ(e.cursorLine, 3);
  EXPECT_EQ(line(4), "bottom");
}

// A line typed below the end of the text and split there: both parts stay
// part of the text, so neither is lost when the text is saved.
struct BelowTextCase {
  const char* name;
  int rightMargin, column;
  std::string typed, first, second;
};

class SplitBelowTheText : public TextEntry, public ::testing::WithParamInterface<BelowTextCase> {};

TEST_P(SplitBelowTheText, KeepsBothPartsInTheText) {
  const BelowTextCase& c = GetParam();
  setText({"one"});
  setRightMargin(c.rightMargin);
  t.setLine(5, "left right");  // typed there, not yet committed
  e.lineDirty = true;
  placeCursor(5, c.column);
  // The typed key causes the split, and Up then makes the cursor leave the line.
  keys.key(scan::kInsert).type(c.typed).key(scan::kUp);
  run();
  EXPECT_EQ(line(5), c.first);
  EXPECT_EQ(line(6), c.second);
  EXPECT_EQ(t.lineCount, 6);
}

// "left right" fills exactly 10 columns. Enter at column 6 cuts before "right"; with the margin at
// 10, the X inserted at column 2 makes 11 columns, so "right" has to wrap.
INSTANTIATE_TEST_SUITE_P(Cases, SplitBelowTheText,
                         ::testing::Values(BelowTextCase{"Enter", 80, 6, "\r", "left", "right"},
                                           BelowTextCase{"Wrap", 10, 2, "X", "lXeft", "right"}),
                         testing_support::CaseName());

TEST_F(TextEntry, OvertypeWrapCarriesTheLastWordAtMargin70) {
  setRightMargin(70);
  std::string start = alphas(10, "beta ");  // ends with a blank in column 65
  keys.type(start + "carried on");
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), alphas(10, "beta"));
  EXPECT_EQ(s.row(2), "carried on");
  EXPECT_EQ(e.cursorLine, 2);
  EXPECT_EQ(e.cursorColumn, 11);
  EXPECT_EQ(t.lineCount, 2);
}

TEST_F(TextEntry, OvertypeBlankAtTheMarginStartsTheNextLine) {
  setRightMargin(70);
  // The blank falls in column 70, the margin itself. It is not carried over, so z stands in column
  // 1 of the next line.
  keys.type(std::string(69, 'x') + " z");
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), std::string(69, 'x'));
  EXPECT_EQ(s.row(2), "z");
  EXPECT_EQ(e.cursorLine, 2);
  EXPECT_EQ(e.cursorColumn, 2);
}

TEST_F(TextEntry, OvertypeWordWithoutABlankIsCutBeforeTheMargin) {
  setRightMargin(70);
  // With no blank to break at, the line keeps 69 characters, one less than the margin, and the
  // 70th x goes down in front of "yz".
  keys.type(std::string(70, 'x') + "yz");
  run();
  EXPECT_EQ(line(1), std::string(69, 'x'));
  EXPECT_EQ(line(2), "xyz");
}

struct InsertWrapCase {
  const char* name;
  std::vector<std::string> before, after;
};

class InsertWrap : public TextEntry, public ::testing::WithParamInterface<InsertWrapCase> {};

TEST_P(InsertWrap, MovesTheLastWordAndInsertsAtTheCursor) {
  const InsertWrapCase& c = GetParam();
  setRightMargin(70);
  setText(c.before);
  placeCursor(1, 5);
  keys.key(scan::kInsert).type("X");
  ScreenShot s = run();
  for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(s.row(int(i) + 1), c.after[i]) << "row " << i + 1;
  EXPECT_EQ(t.lineCount, int(c.after.size()));
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(e.cursorColumn, 6);
}

const std::string kLongNext(65, 'n');

// The first line is exactly 70 columns, so one more character pushes "omega12345" out and leaves
// 60. With "next" the moved word makes 15 columns and joins that line; with the 65 n's it would
// need 10 + 1 + 65 = 76, so it gets a line of its own. The substr drops the closing blank of the
// 54 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertWrap,
    ::testing::Values(
        InsertWrapCase{"JoinsTheNextLine",
                       {alphas(10, "omega12345"), "next"},
                       {"alphXa " + alphas(9, "").substr(0, 53), "omega12345 next"}},
        InsertWrapCase{"NewLineWhenItDoesNotFit",
                       {alphas(10, "omega12345"), kLongNext},
                       {"alphXa " + alphas(9, "").substr(0, 53), "omega12345", kLongNext}},
        InsertWrapCase{"LastLineOfTheText",
                       {alphas(10, "omega12345")},
                       {"alphXa " + alphas(9, "").substr(0, 53), "omega12345"}}),
    testing_support::CaseName());

TEST_F(TextEntry, InsertIntoAFullLineWithoutWrapClicksAndTypesNothing) {
  setRightMargin(70);
  setText({std::string(70, 'x')});
  placeCursor(1, 5);
  // Word wrap is on at first, so a single Alt-W turns it off. The full line then has nowhere to
  // send its last word, and the key is refused.
  keys.key(scan::kInsert).alt('w').type("a");
  run();
  EXPECT_EQ(line(1), std::string(70, 'x'));
  EXPECT_EQ(e.cursorColumn, 5);
}

struct JoinCase {
  const char* name;
  int rightMargin;
  std::vector<std::string> before, after;
};

class DelJoin : public TextEntry, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(DelJoin, PullsUpTheWordsThatFit) {
  const JoinCase& c = GetParam();
  setRightMargin(c.rightMargin);
  setText(c.before);
  // The cursor stands two columns after the last character, where the first word pulled up will
  // begin: for "first" that is column 7, which leaves column 6 as the blank between.
  placeCursor(1, int(c.before[0].size()) + 2);
  keys.key(scan::kDelete);
  ScreenShot s = run();
  for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(s.row(int(i) + 1), c.after[i]) << "row " << i + 1;
  EXPECT_EQ(t.lineCount, int(c.after.size()));
  EXPECT_EQ(e.cursorColumn, int(c.before[0].size()) + 2);  // the cursor does not move
}

// With the margin at 20, "first second third" takes 18 columns and " fourth" would make 25, so
// that word stays below. The indent of a joined line is dropped, and a line left with nothing is
// removed from the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelJoin,
    ::testing::Values(JoinCase{"AllFitAndTheLineGoes", 80, {"first", "second third", "last"},
                               {"first second third", "last"}},
                      JoinCase{"OnlyWholeWords", 20, {"first", "second third fourth", "last"},
                               {"first second third", "fourth", "last"}},
                      JoinCase{"IndentedNextLine", 80, {"first", "   second", "last"}, {"first second", "last"}},
                      JoinCase{"BlankNextLineIsDeleted", 80, {"first", "", "last"}, {"first", "last"}}),
    testing_support::CaseName());

TEST_F(TextEntry, DelAfterTheEndOfTheLastLineDoesNothing) {
  setText({"one", "two"});
  placeCursor(2, 6);
  keys.key(scan::kDelete);
  run();
  EXPECT_EQ(line(2), "two");
  EXPECT_EQ(t.lineCount, 2);
}

TEST_F(TextEntry, DelAndBackspaceInsideALine) {
  setText({"abcdef"});
  placeCursor(1, 3);
  // Del removes the c under the cursor, giving "abdef"; Backspace then removes the b before it and
  // moves the cursor to column 2.
  keys.key(scan::kDelete).type("\b");
  run();
  EXPECT_EQ(line(1), "adef");
  EXPECT_EQ(e.cursorColumn, 2);
}

struct FullLineCase {
  const char* name;
  bool del;  // Del, else Backspace
  int column;
  int removed;  // the column whose character goes
};

class FullLineDeletion : public TextEntry, public ::testing::WithParamInterface<FullLineCase> {};

// A line that reaches column 80 loses one character, column 80 becomes a
// blank and the line below stays where it is (no join on the last
// character).
TEST_P(FullLineDeletion, ShortensTheLineByOneAndBlanksColumn80) {
  const FullLineCase& c = GetParam();
  fillFullLines(2);
  // Both lines are copied before the run, since the keys change the buffer. The first is taken at
  // its full 80 columns, because the blank that fills column 80 is part of the check.
  std::string before = std::string(t.line(1)), next = line(2);
  placeCursor(1, c.column);
  if (c.del)
    keys.key(scan::kDelete);
  else
    keys.type("\b");
  ScreenShot s = run();
  std::string expected = before;
  // Columns count from 1 and string positions from 0, hence the minus 1.
  expected.erase(size_t(c.removed - 1), 1);
  EXPECT_EQ(std::string(t.line(1)), expected + " ");
  EXPECT_EQ(t.usedLength[1], 79);
  EXPECT_EQ(s.row(1), expected);
  EXPECT_EQ(line(2), next);
  EXPECT_EQ(t.lineCount, 2);
  // Del leaves the cursor where it is, while Backspace steps back first: from column 80 it goes to
  // 79 and removes the character there.
  EXPECT_EQ(e.cursorColumn, c.del ? c.column : c.column - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullLineDeletion,
                         ::testing::Values(FullLineCase{"DelInColumn1", true, 1, 1},
                                           FullLineCase{"DelInColumn79", true, 79, 79},
                                           FullLineCase{"DelOnTheLastCharacter", true, 80, 80},
                                           FullLineCase{"BackspaceInColumn2", false, 2, 1},
                                           FullLineCase{"BackspaceInColumn80", false, 80, 79}),
                         testing_support::CaseName());

TEST_F(TextEntry, BackspaceInColumnOneNeverJoins) {
  setText({"one", "two"});
  placeCursor(2, 1);
  keys.type("\b");
  run();
  EXPECT_EQ(line(1), "one");
  EXPECT_EQ(line(2), "two");
}

TEST_F(TextEntry, AltDOnAOneLineTextShows000) {
  setText({"only line"});
  keys.alt('d');
  // Deleting the only line leaves a text of no lines at all, not one empty line, and the EOF field
  // shows that count.
  ScreenShot s = run();
  EXPECT_EQ(eofField(s), "000");
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(t.lineCount, 0);
}

struct CapitalCase {
  std::string typed, shown;
};

class AutoCapitalise : public TextEntry, public ::testing::WithParamInterface<CapitalCase> {};

TEST_P(AutoCapitalise, UpperCasesTheFirstLetterAfterADelimiter) {
  keys.alt('t').type(GetParam().typed);
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), GetParam().shown);
  EXPECT_EQ(s.cells(25, 77, 77), "K");
}

// A blank and a full stop both count as delimiters. A digit does not, so the a of "1a" stays
// small. The cases carry no name, so gtest numbers them.
INSTANTIATE_TEST_SUITE_P(Cases, AutoCapitalise,
                         ::testing::Values(CapitalCase{"a b", "A B"}, CapitalCase{"ab cd", "Ab Cd"},
                                           CapitalCase{"x.y", "X.Y"}, CapitalCase{"1a", "1a"}));

TEST_F(TextEntry, EscapeTypesCharacter27) {
  keys.escape();
  ScreenShot s = run();
  // Esc outside a prompt is an ordinary character: it lands in the buffer and on the screen, and
  // marks the file as changed.
  EXPECT_EQ(t.at(1, 1), 27);
  EXPECT_EQ(uint8_t(s.rows[0][0]), 27);
  EXPECT_TRUE(e.fileChanged);
}

TEST_F(TextEntry, MarginsNeedTwoColumnsBetweenThem) {
  // The pair 10 and 11 is refused and 10 and 12 is taken, so a distance of two is the smallest
  // allowed. The cursor then moves to the new left margin.
  keys.alt('j').type("10\r11\r").type("10\r12\r");
  ScreenShot s = run();
  EXPECT_EQ(e.leftMargin, 10);
  EXPECT_EQ(e.rightMargin, 12);
  EXPECT_EQ(s.cells(25, 32, 34), "010");
  EXPECT_EQ(s.cells(25, 36, 38), "012");
  EXPECT_EQ(e.cursorColumn, 10);
  int leftPrompts = 0;
  bool shown = false;
  // A prompt stays on row 25 over several waits while digits are typed, so only the change from
  // not shown to shown is counted.
  for (const ScreenShot& w : keys.waits()) {
    bool now = w.row(25).find("Left margin:") != std::string::npos;
    leftPrompts += now && !shown;
    shown = now;
  }
  EXPECT_EQ(leftPrompts, 2);  // asked again after 10 and 11
}

TEST_F(TextEntry, MarginsRefuseAnEmptyOrOutOfRangeAnswer) {
  // The empty answer and 81 are refused at the left margin. The pair 5 and 3 fails because the
  // right margin lies left of the left one, and the questions start again with the left margin,
  // which takes 2.5.
  keys.alt('j').type("\r").type("81\r").type("5\r3\r").type("2.5\r80\r");
  run();
  EXPECT_EQ(e.leftMargin, 2);  // 2.5 rounds to the even neighbour
  EXPECT_EQ(e.rightMargin, 80);
}

TEST_F(TextEntry, TogglesShowTheirMarksAndClick) {
  keys.alt('w').alt('i').alt('t');
  ScreenShot s = run();
  EXPECT_EQ(s.cells(25, 75, 77), "  K");
  EXPECT_FALSE(e.wordWrap);
  EXPECT_FALSE(e.autoIndent);
  EXPECT_TRUE(e.autoCapitalize);
  int clicks = 0;
  // Tones are matched within a narrow band around 4000 rather than by an exact frequency. Each of
  // the three toggles gives one click.
  for (const machine::Tone& tone : f.pc.machine.ports().tones()) clicks += tone.frequency > 3990 && tone.frequency < 4010;
  EXPECT_EQ(clicks, 3);
}

// A character the PC set lacks (a euro sign, an emoji) comes from the host
// as a refused key: it clicks and types nothing, in the text and at the
// prompt; the quiet option silences the click like any other.
TEST_F(TextEntry, ARefusedCharacterClicksAndTypesNothing) {
  // Counts over all the tones recorded so far, so the expected numbers add up from one run() to
  // the next: 1, then 2, then still 2 once the sounds are silenced.
  auto clicks = [&] {
    int n = 0;
    for (const machine::Tone& tone : f.pc.machine.ports().tones()) n += tone.frequency > 3990 && tone.frequency < 4010;
    return n;
  };
  setText({"ab"});
  placeCursor(1, 3);
  keys.key(machine::KeyStroke::refused()).type("c");
  run();
  // The c lands in column 3, directly after "ab", so the refused key did not move the cursor
  // either.
  EXPECT_EQ(line(1), "abc");
  EXPECT_EQ(clicks(), 1);
  keys.alt('s').key(machine::KeyStroke::refused()).type("x").escape();
  run();
  EXPECT_EQ(clicks(), 2) << "refused at the prompt too";
  screen::sounds(p).silence();
  keys.key(machine::KeyStroke::refused());
  run();
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(line(1), "abc");
}

TEST_F(TextEntry, InsTogglesTheCursorShape) {
  keys.key(scan::kInsert);
  ScreenShot s = run();
  EXPECT_TRUE(e.insertMode);
  EXPECT_EQ(s.cursor.startLine, 4);
  EXPECT_EQ(s.cursor.endLine, 7);
}

}  // namespace
}  // namespace editor_tests
