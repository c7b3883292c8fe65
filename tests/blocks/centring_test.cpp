#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_session.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;

std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

TEST(CentreLine, BetweenTheMargins) {
  const struct {
    const char* name;
    int left, right;
    std::string line;
    std::string expected;
  } cases[] = {
      {"margins 1 and 80, an indented word", 1, 80, "    hello", at(39, "hello")},
      {"margins 11 and 70, ten characters", 11, 70, "abcdefghij", at(36, "abcdefghij")},
      {"trailing text is measured from the first non-blank", 1, 80, at(70, "a b"), at(40, "a b")},
      {"too long to centre starts in column 1", 1, 20, at(5, std::string(70, 'x')), std::string(70, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s({"above", c.line}, 2, 3);
    s.e.leftMargin = int16_t(c.left);
    s.e.rightMargin = int16_t(c.right);
    s.fillLineBuffer();
    s.keys.alt('6');
    ScreenShot shot = s.run();
    EXPECT_EQ(s.line(2), c.expected);
    EXPECT_EQ(shot.row(2), c.expected);
    EXPECT_EQ(s.t.usedLength[2], int(c.expected.size()));
    EXPECT_EQ(s.e.cursorLine, 2);
    EXPECT_EQ(s.slot(1), "old 1") << "the line is not saved";
    EXPECT_TRUE(s.e.fileChanged);
  }
}

TEST(CentreBlock, MovesToTheMiddleOfTheFreeSpaceOnItsFirstLine) {
  const std::string first = "123456789" + at(21, "ABCDE") + at(27, "xyz");  // text to 9, block 30-34, text from 61
  const std::string second = at(30, "FGHIJ") + at(6, "tail");
  Session s({first, second, "below"}, 1, 1);
  s.fillLineBuffer();
  s.mark(1, 2, 30, 34);
  s.keys.alt('6');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.line(1), "123456789" + at(24, "ABCDE") + at(24, "xyz"));
  EXPECT_EQ(s.line(2), at(33, "FGHIJ") + at(3, "tail"));
  EXPECT_EQ(shot.row(1), s.line(1));
  EXPECT_EQ(s.marks(), (Marks{0, 0, 0, 0}));
  EXPECT_EQ(shot.attr(1, 33), kNormal);
  // The block's lines after its first go to the line buffer.
  EXPECT_EQ(s.slot(1), second);
  EXPECT_EQ(s.slot(2), "old 1");
}

TEST(CentreBlock, StartingInColumnOneTheLineEdgeIsTheLeftLimit) {
  Session s({"abcde" + at(36, "x")}, 1, 1);
  s.mark(1, 1, 1, 5);
  s.keys.alt('6');
  s.run();
  // Free space from column 0 to the x in column 41: centre 20.
  EXPECT_EQ(s.line(1), at(18, "abcde") + at(19, "x"));
}

TEST(CentreBlock, ALineBlockCentresEachOfItsLinesBetweenTheMargins) {
  Session s({"one", "  three  ", "", "four"}, 1, 1);
  s.mark(1, 3, 1, 80);
  s.keys.alt('6');
  s.run();
  EXPECT_EQ(s.text(), (std::vector<std::string>{at(40, "one"), at(39, "three"), "", "four"}));
  EXPECT_EQ(s.marks(), (Marks{0, 0, 0, 0}));
}

TEST(CentreCommand, ABlankCursorLineDoesNothing) {
  Session s({"abc", "", "def"}, 2, 1);
  s.mark(1, 3, 2, 2);
  s.keys.alt('6');
  s.run();
  EXPECT_EQ(s.text(), (std::vector<std::string>{"abc", "", "def"}));
  EXPECT_EQ(s.marks(), (Marks{1, 3, 2, 2}));
  EXPECT_FALSE(s.e.fileChanged);
}

}  // namespace
}  // namespace block_tests
