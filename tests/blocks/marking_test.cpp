#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_session.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;

// The rows whose cells c1..c2 are all in reverse video, and no other cell
// of the window is.
void expectReverseOnly(const ScreenShot& shot, int firstRow, int lastRow, int c1, int c2) {
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      bool inside = r >= firstRow && r <= lastRow && c >= c1 && c <= c2;
      ASSERT_EQ(shot.attr(r, c), inside ? kReverse : kNormal) << "row " << r << " column " << c;
    }
}

TEST(MarkLineBlock, TheNearerEndFollowsTheCursor) {
  Session s;
  s.numberedLines(30);
  s.moveTo(10, 1).keys.alt('l');
  s.moveTo(20, 5).keys.alt('l');
  s.keys.then([&] { EXPECT_EQ(s.marks(), (Marks{10, 20, 1, 80})); });
  // 12 is below the middle line 15: the start moves, the block shrinks.
  s.moveTo(12, 5).keys.alt('l');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.marks(), (Marks{12, 20, 1, 80}));
  expectReverseOnly(shot, 12, 20, 1, 80);
  EXPECT_FALSE(s.e.fileChanged);
}

TEST(MarkLineBlock, OnTheMiddleLineTheEndMovesAndAColumnBlockBecomesALineBlock) {
  Session s;
  s.numberedLines(20);
  s.mark(4, 10, 5, 30);
  // Middle 7: a tie moves the end; the columns widen to whole lines.
  s.moveTo(7, 3).keys.alt('l');
  s.run();
  EXPECT_EQ(s.marks(), (Marks{4, 7, 1, 80}));
}

TEST(MarkColumnBlock, IssueSequence) {
  Session s;
  s.numberedLines(20);
  s.moveTo(5, 10).keys.alt('b');
  s.moveTo(8, 30).keys.alt('b');
  s.keys.then([&] { EXPECT_EQ(s.marks(), (Marks{5, 8, 10, 30})); });
  // Inside, on the middle column 20: the right edge moves; 6 is above
  // the middle line 6.5, so the first line moves too.
  s.moveTo(6, 20).keys.alt('b');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.marks(), (Marks{6, 8, 10, 20}));
  expectReverseOnly(shot, 6, 8, 10, 20);
}

struct MarkCase {
  const char* name;
  int line, column;
  Marks expected;
};

// From the block lines 5-9, columns 10-20 (middle line 7, middle column 15).
TEST(MarkColumnBlock, EachCaseAndItsTieBreak) {
  const MarkCase cases[] = {
      {"1: above, right of the middle column", 3, 16, {3, 9, 10, 16}},
      {"1: above, on the middle column moves the left edge", 3, 15, {3, 9, 15, 20}},
      {"1: on the first line, between the edges", 5, 12, {5, 9, 12, 20}},
      {"1 needs the cursor strictly between the edges: 6 stretches", 3, 10, {3, 9, 10, 20}},
      {"2: left of the block, above the middle line", 6, 8, {6, 9, 8, 20}},
      {"2: left of the block, on the middle line moves the end", 7, 8, {5, 7, 8, 20}},
      {"2: on the left edge", 8, 10, {5, 8, 10, 20}},
      {"3: right of the block, above the middle line", 6, 25, {6, 9, 10, 25}},
      {"3: right of the block, on the middle line", 7, 25, {5, 7, 10, 25}},
      {"4: below, left of the middle column", 12, 12, {5, 12, 12, 20}},
      {"4: below, on the middle column moves the right edge", 12, 15, {5, 12, 10, 15}},
      {"4: below, on the left edge", 12, 10, {5, 12, 10, 20}},
      {"5: inside, up and left", 6, 12, {6, 9, 12, 20}},
      {"5: inside, on both middles", 7, 15, {5, 7, 10, 15}},
      {"6: above and right", 2, 25, {2, 9, 10, 25}},
      {"6: below and left", 12, 5, {5, 12, 5, 20}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.numberedLines(20);
    s.mark(5, 9, 10, 20);
    s.moveTo(c.line, c.column).keys.alt('b');
    s.run();
    EXPECT_EQ(s.marks(), c.expected);
  }
}

TEST(MarkColumnBlock, MarkedBelowTheTextTheTextEndsWithIt) {
  Session s({"one", "two", "three"});
  s.moveTo(2, 4).keys.alt('b');
  s.moveTo(30, 9).keys.alt('b');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.marks(), (Marks{2, 30, 4, 9}));
  EXPECT_EQ(s.t.lineCount, 30);
  EXPECT_EQ(shot.cells(25, 5, 7), "030");
}

TEST(UnmarkBlock, ClearsTheMarksAndTheHighlight) {
  Session s;
  s.numberedLines(10);
  s.mark(2, 4, 3, 9);
  s.keys.alt('u');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.marks(), (Marks{0, 0, 0, 0}));
  expectReverseOnly(shot, 0, -1, 0, -1);
}

}  // namespace
}  // namespace block_tests
