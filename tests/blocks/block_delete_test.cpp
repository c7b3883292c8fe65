#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_session.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;

TEST(DeleteBlock, ColumnBlockClosesTheGapAndTheCursorGoesBelowIt) {
  Session s({"first", "abcdefghijklmn", "abcdefghijklmn", "last"}, 2, 7);
  s.mark(2, 3, 5, 9);
  s.keys.alt('e');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.text(), (std::vector<std::string>{"first", "abcdjklmn", "abcdjklmn", "last"}));
  EXPECT_EQ(s.t.usedLength[2], 9);
  EXPECT_EQ(s.marks(), (Marks{0, 0, 0, 0}));
  EXPECT_EQ(s.e.cursorLine, 4);
  EXPECT_EQ(s.e.cursorColumn, 7);
  EXPECT_EQ(shot.row(2), "abcdjklmn");
  EXPECT_EQ(shot.attr(2, 5), kNormal);
  EXPECT_EQ(shot.cursor.row + 1, 4);
  // Whole lines are saved, also for a column block.
  EXPECT_EQ(s.slot(1), "abcdefghijklmn");
  EXPECT_TRUE(s.e.fileChanged);
}

TEST(DeleteBlock, ColumnBlockReachingColumn80) {
  std::string full;
  for (int c = 0; c < 80; ++c) full += char('a' + c % 26);
  Session s({full}, 1, 1);
  s.mark(1, 1, 71, 80);
  s.keys.alt('e');
  s.run();
  EXPECT_EQ(s.line(1), full.substr(0, 70));
  EXPECT_EQ(s.e.cursorLine, 2);
}

TEST(DeleteBlock, TwelveLinesLeaveTheirLastTenInTheLineBuffer) {
  Session s;
  s.numberedLines(20);
  s.fillLineBuffer();
  s.mark(3, 14, 1, 80);
  s.keys.alt('e');
  ScreenShot shot = s.run();
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.slot(k), "line " + std::to_string(15 - k)) << "slot " << k;
  EXPECT_EQ(s.t.lineCount, 8);
  EXPECT_EQ(s.text(), (std::vector<std::string>{"line 1", "line 2", "line 15", "line 16", "line 17", "line 18",
                                                "line 19", "line 20"}));
  EXPECT_EQ(s.line(9), "");
  EXPECT_EQ(s.t.usedLength[9], 0);
  EXPECT_EQ(shot.row(3), "line 15");
  EXPECT_EQ(shot.row(9), "");
  EXPECT_EQ(shot.cells(25, 1, 7), "EOF:008");
}

TEST(DeleteBlock, ThreeLinesKeepTheSevenNewestEarlierEntriesAndComeBackWithAltV) {
  Session s;
  s.numberedLines(10);
  s.fillLineBuffer();
  s.mark(5, 7, 1, 80);
  s.keys.alt('e').then([&] {
    EXPECT_EQ(s.slot(1), "line 7");
    EXPECT_EQ(s.slot(2), "line 6");
    EXPECT_EQ(s.slot(3), "line 5");
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(s.slot(k), "old " + std::to_string(k - 3)) << "slot " << k;
  });
  // The cursor was above the block and stays; move onto line 5 and paste.
  s.moveTo(5, 1).keys.alt('v').alt('v').alt('v');
  s.run();
  EXPECT_EQ(s.t.lineCount, 10);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(s.line(n), "line " + std::to_string(n));
  EXPECT_EQ(s.slot(1), "old 1");
}

struct WindowCase {
  const char* name;
  int top, cursor;
  int start, end;
  int expectTop, expectCursor;
};

// 60 lines; the block's lines are deleted with the window and cursor as
// given.
TEST(DeleteBlock, LineBlockCursorAndWindowRules) {
  const WindowCase cases[] = {
      {"in the window, cursor below, window cannot move up", 1, 10, 3, 5, 1, 7},
      {"in the window, cursor below, window moves up with it", 10, 20, 12, 14, 7, 17},
      {"in the window, cursor inside goes to the block's start", 1, 5, 3, 8, 1, 3},
      {"starting on the cursor line: the cursor stays", 1, 5, 5, 8, 1, 5},
      {"below the cursor: nothing moves", 1, 5, 10, 12, 1, 5},
      {"above the window: cursor and window move up", 20, 30, 5, 9, 15, 25},
      {"above the window, ending in it", 20, 22, 15, 25, 9, 11},
      {"above the window, the window stops at line 1", 20, 25, 1, 30, 1, 1},
      {"around the whole window: the cursor stays", 20, 25, 10, 50, 20, 25},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.numberedLines(60);
    s.e.topLine = int16_t(c.top);
    s.e.bottomLine = int16_t(c.top + 23);
    s.e.cursorLine = int16_t(c.cursor);
    s.mark(c.start, c.end, 1, 80);
    s.keys.alt('e');
    ScreenShot shot = s.run();
    const int n = c.end - c.start + 1;
    EXPECT_EQ(s.t.lineCount, 60 - n);
    EXPECT_EQ(s.e.topLine, c.expectTop);
    EXPECT_EQ(s.e.bottomLine, c.expectTop + 23);
    EXPECT_EQ(s.e.cursorLine, c.expectCursor);
    EXPECT_EQ(shot.cursor.row + 1, c.expectCursor - c.expectTop + 1);
    EXPECT_EQ(shot.row(1), s.line(c.expectTop));
  }
}

TEST(DeleteBlock, LineBlockReachingBelowTheTextRemovesOnlyTextLines) {
  Session s({"a", "b", "c", "d", "e"}, 2, 1);
  s.mark(3, 10, 1, 80);
  s.keys.alt('e');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.t.lineCount, 2);
  EXPECT_EQ(s.text(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(shot.cells(25, 5, 7), "002");
}

TEST(DeleteBlock, WithoutABlockNothingHappens) {
  Session s({"a", "b"}, 1, 1);
  s.fillLineBuffer();
  s.keys.alt('e');
  s.run();
  EXPECT_EQ(s.text(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.slot(1), "old 1");
  EXPECT_FALSE(s.e.fileChanged);
}

}  // namespace
}  // namespace block_tests
