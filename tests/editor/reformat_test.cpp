#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "search_session.h"

namespace search_tests {
namespace {

std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) words.push_back(w);
  }
  return words;
}

// The words set one after the other from column `left`, a new line
// whenever the next word would pass column `right`.
std::vector<std::string> filled(const std::vector<std::string>& words, int left, int right) {
  std::vector<std::string> lines;
  std::string pad(size_t(left - 1), ' '), current;
  for (const std::string& w : words) {
    if (!current.empty() && int(pad.size() + current.size() + 1 + w.size()) > right) {
      lines.push_back(pad + current);
      current.clear();
    }
    current += (current.empty() ? "" : " ") + w;
  }
  if (!current.empty()) lines.push_back(pad + current);
  return lines;
}

// Every window row shows its line of the text.
void expectWindowShowsText(const Session& s, const ScreenShot& shot) {
  for (int row = 1; row <= 24; ++row) {
    int line = s.e.topLine + row - 1;
    if (line <= core::TextBuffer::maxLines) {
      EXPECT_EQ(shot.row(row), s.line(line)) << "row " << row;
    }
  }
}

// A paragraph typed with an indent of 5, with runs of blanks, reformatted
// to margins 1 and 60: from column 1, no line past 60, single blanks, each
// line as full as the words allow; the text below stays.
TEST(ReformatParagraph, IndentedParagraphToMarginsOneAndSixty) {
  const std::vector<std::string> paragraph = {
      "     The quick brown fox jumps over the lazy dog and then keeps running far",
      "     into the  forest where   nobody can find it, not even the hunters who",
      "     search for it every day of the week.",
  };
  std::vector<std::string> lines = paragraph;
  lines.push_back("");
  lines.push_back("     Next paragraph stays as it is.");
  Session s(lines, 1, 7);
  s.setMargins(1, 60);
  s.keys.alt('r');
  ScreenShot shot = s.run();

  std::vector<std::string> expected = filled(wordsOf(paragraph), 1, 60);
  ASSERT_EQ(expected.size(), 3u);
  std::vector<std::string> after = s.text();
  ASSERT_EQ(after.size(), expected.size() + 2);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(after[i], expected[i]) << "line " << i + 1;
    EXPECT_LE(after[i].size(), 60u);
    EXPECT_NE(after[i][0], ' ');
    EXPECT_EQ(after[i].find("  "), std::string::npos);
  }
  EXPECT_EQ(after[3], "");
  EXPECT_EQ(after[4], "     Next paragraph stays as it is.");
  EXPECT_EQ(s.e.cursorLine, 4) << "on the blank line that ends the paragraph";
  EXPECT_EQ(s.e.cursorColumn, 7);
  EXPECT_TRUE(s.e.fileChanged);
  expectWindowShowsText(s, shot);
  EXPECT_EQ(shot.cells(25, 1, 7), "EOF:005");
}

// Filling empties lines; the gap closes, the text and a block below move
// up, and the cursor stands on the line after the paragraph.
TEST(ReformatParagraph, JoinsShortLinesAndClosesTheGap) {
  struct Case {
    const char* name;
    std::vector<std::string> lines, after;
    int blockBefore, blockAfter;  // a line block of two lines below, 0 for none
  } cases[] = {
      {"two lines become one", {"hello world", "again", "", "next", "last"}, {"hello world again", "", "next", "last"}, 4, 3},
      {"five lines become one",
       {"w1", "w2", "w3", "w4", "w5", "", "below one", "below two"},
       {"w1 w2 w3 w4 w5", "", "below one", "below two"},
       7, 3},
      {"the paragraph ends the text", {"one", "two", "three"}, {"one two three"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.lines, 1, 1);
    if (c.blockBefore > 0) {
      s.e.blockStartLine = int16_t(c.blockBefore);
      s.e.blockEndLine = int16_t(c.blockBefore + 1);
      s.e.blockLeftColumn = 1;
      s.e.blockRightColumn = 80;
    }
    s.keys.alt('r');
    ScreenShot shot = s.run();
    EXPECT_EQ(s.text(), c.after);
    EXPECT_EQ(s.t.lineCount, int(c.after.size()));
    EXPECT_EQ(s.e.cursorLine, 2);
    for (int n = int(c.after.size()) + 1; n <= int(c.lines.size()); ++n) EXPECT_EQ(s.line(n), "") << n;
    expectWindowShowsText(s, shot);
    EXPECT_EQ(s.e.blockStartLine, c.blockAfter);
    if (c.blockAfter > 0) {
      EXPECT_EQ(s.e.blockEndLine, c.blockAfter + 1);
      EXPECT_EQ(shot.attr(c.blockAfter, 1), 0x70);
      EXPECT_EQ(shot.attr(c.blockAfter + 1, 1), 0x70);
      EXPECT_EQ(shot.attr(c.blockAfter + 2, 1), 0x07);
    }
  }
}

// A word longer than the space between the margins is cut at the right
// margin and goes on in the next line; no character is lost.
TEST(ReformatParagraph, CutsAWordLongerThanTheMargins) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123";
  struct Case {
    int left, right;
    std::vector<std::string> lines, after;
  } cases[] = {
      {1, 20, {alphabet}, {"abcdefghijklmnopqrst", "uvwxyz0123"}},
      {1, 20, {alphabet + alphabet}, {"abcdefghijklmnopqrst", "uvwxyz0123abcdefghij", "klmnopqrstuvwxyz0123"}},
      {1, 20, {alphabet + " and more"}, {"abcdefghijklmnopqrst", "uvwxyz0123 and more"}},
      {5, 20, {alphabet}, {"    abcdefghijklmnop", "    qrstuvwxyz0123"}},
      {5, 20, {"  " + alphabet}, {"    abcdefghijklmnop", "    qrstuvwxyz0123"}},
      {5, 20, {"        " + alphabet}, {"    abcdefghijklmnop", "    qrstuvwxyz0123"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + " between " + std::to_string(c.left) + " and " + std::to_string(c.right));
    Session s(c.lines, 1, 1);
    s.setMargins(c.left, c.right);
    s.keys.alt('r');
    ScreenShot shot = s.run();
    EXPECT_EQ(s.text(), c.after);
    EXPECT_EQ(s.e.cursorLine, int(c.after.size()) + 1);
    expectWindowShowsText(s, shot);
  }
}

// Lines move to the left margin, right or left; a line that would pass the
// right margin once moved is broken first.  Runs of blanks become one.
TEST(ReformatParagraph, MovesTextToTheLeftMarginAndReducesBlanks) {
  struct Case {
    int left, right;
    std::vector<std::string> lines, after;
  } cases[] = {
      {10, 70, {"hello world", "               indented text"}, {"         hello world indented text"}},
      {10, 30,
       {"one two three four five six seven"},
       {"         one two three four", "         five six seven"}},
      {1, 80, {"one  two   three  x"}, {"one two three x"}},
      {1, 80, {"   lead    and  trail   "}, {"lead and trail"}},
      {3, 80, {"x  y", "  z   w"}, {"  x y z w"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    Session s(c.lines, 1, 1);
    s.setMargins(c.left, c.right);
    s.keys.alt('r');
    s.run();
    EXPECT_EQ(s.text(), c.after);
  }
}

// On a blank line Alt-R goes one line down first; on two blank lines it
// only moves the cursor.  Repeated, it takes one paragraph after another.
TEST(ReformatParagraph, BlankLinesAndRepeatedUse) {
  {
    Session s({"", "", "some  text"}, 1, 4);
    s.keys.alt('r');
    s.run();
    EXPECT_EQ(s.e.cursorLine, 2);
    EXPECT_EQ(s.line(3), "some  text");
    EXPECT_FALSE(s.e.fileChanged);
  }
  {
    Session s({"aa bb", "cc", "", "dd", "ee"}, 1, 3);
    s.keys.alt('r');
    s.run();
    EXPECT_EQ(s.text(), (std::vector<std::string>{"aa bb cc", "", "dd", "ee"}));
    EXPECT_EQ(s.e.cursorLine, 2);
    s.keys.alt('r');
    ScreenShot shot = s.run();
    EXPECT_EQ(s.text(), (std::vector<std::string>{"aa bb cc", "", "dd ee"}));
    EXPECT_EQ(s.e.cursorLine, 4);
    EXPECT_EQ(s.e.cursorColumn, 3);
    expectWindowShowsText(s, shot);
  }
}

// A paragraph that grows past the window: the window follows the pass and
// ends showing the cursor on the line after the paragraph.
TEST(ReformatParagraph, ParagraphLongerThanTheWindow) {
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi");
  lines.push_back("");
  lines.push_back("after");
  Session s(lines, 1, 1);
  s.setMargins(1, 20);
  s.keys.alt('r');
  ScreenShot shot = s.run();
  std::vector<std::string> expected = filled(wordsOf({lines.begin(), lines.begin() + 12}), 1, 20);
  std::vector<std::string> after = s.text();
  ASSERT_EQ(after.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + long(expected.size())), expected);
  EXPECT_EQ(after.back(), "after");
  int cursor = int(expected.size()) + 1;
  EXPECT_EQ(s.e.cursorLine, cursor);
  EXPECT_GE(cursor, s.e.topLine);
  EXPECT_LE(cursor, s.e.bottomLine);
  EXPECT_EQ(s.e.bottomLine, s.e.topLine + 23);
  expectWindowShowsText(s, shot);
}

// With 500 lines in use no line can be broken: the long line stays as it
// is after the line-limit message, and filling still joins the others.
TEST(ReformatParagraph, LineLimitLeavesLongLinesUnbroken) {
  std::string longLine = "these words reach well past the right margin of forty";
  std::vector<std::string> lines(500, "x");
  lines[0] = longLine;
  Session s(lines, 1, 1);
  s.setMargins(1, 40);
  s.keys.alt('r').enter();
  s.run();
  EXPECT_EQ(s.timesShown(" 500 line limit reached."), 1);
  EXPECT_EQ(s.line(1), longLine);
  // 499 x's, 20 to a line of 39 columns.
  EXPECT_EQ(s.t.lineCount, 26);
  EXPECT_EQ(s.line(2), filled(std::vector<std::string>(20, "x"), 1, 40)[0]);
  EXPECT_EQ(s.line(26), filled(std::vector<std::string>(19, "x"), 1, 40)[0]);
  EXPECT_EQ(s.line(27), "");
  EXPECT_EQ(s.line(500), "");
  EXPECT_EQ(s.e.cursorLine, 27);
}

}  // namespace
}  // namespace search_tests
