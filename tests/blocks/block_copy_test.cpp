#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_session.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;
using Lines = std::vector<std::string>;

constexpr char kRefusal[] = "Not enough space./Overlap.";

std::vector<std::string> numbered(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(CopyLineBlock, ToLineOneShiftsTheBlockDownAndKeepsItMarked) {
  Session s;
  s.numberedLines(20);
  s.mark(10, 12, 1, 80);
  s.moveTo(1, 1).keys.alt('k');
  ScreenShot shot = s.run();
  Lines expected = {"line 10", "line 11", "line 12"};
  for (const std::string& l : numbered(20)) expected.push_back(l);
  EXPECT_EQ(s.text(), expected);
  EXPECT_EQ(s.marks(), (Marks{13, 15, 1, 80}));
  EXPECT_EQ(shot.row(13), "line 10");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(shot.attr(row, 40), row >= 13 && row <= 15 ? kReverse : kNormal);
  EXPECT_EQ(shot.cells(25, 5, 7), "023");
  EXPECT_EQ(s.e.cursorLine, 1);
  EXPECT_TRUE(s.e.fileChanged);
}

struct LineCase {
  const char* name;
  char key;  // k, m or o
  int lines;
  Marks block;
  int cursor;
  Lines expected;
  Marks marksAfter;
  int cursorAfter;
};

TEST(CopyLineBlock, CopyMoveAndOverlay) {
  const LineCase cases[] = {
      {"move down", 'm', 8, {2, 3, 1, 80}, 6,
       {"line 1", "line 4", "line 5", "line 2", "line 3", "line 6", "line 7", "line 8"}, {0, 0, 0, 0}, 4},
      {"move up", 'm', 8, {6, 7, 1, 80}, 2,
       {"line 1", "line 6", "line 7", "line 2", "line 3", "line 4", "line 5", "line 8"}, {0, 0, 0, 0}, 2},
      {"copy below the block", 'k', 4, {1, 2, 1, 80}, 4,
       {"line 1", "line 2", "line 3", "line 1", "line 2", "line 4"}, {1, 2, 1, 80}, 4},
      {"overlay inside the text", 'o', 6, {1, 2, 1, 80}, 4,
       {"line 1", "line 2", "line 3", "line 1", "line 2", "line 6"}, {1, 2, 1, 80}, 4},
      {"overlay running over the block's own start", 'o', 6, {3, 5, 1, 80}, 2,
       {"line 1", "line 3", "line 4", "line 5", "line 5", "line 6"}, {3, 5, 1, 80}, 2},
      // The text ends with the last line written, not one line after it.
      {"overlay past the end of the text", 'o', 4, {1, 2, 1, 80}, 4,
       {"line 1", "line 2", "line 3", "line 1", "line 2"}, {1, 2, 1, 80}, 4},
      // The copy lands at the cursor and the text then ends with it.
      {"copy below the end of the text", 'k', 3, {1, 2, 1, 80}, 6,
       {"line 1", "line 2", "line 3", "", "", "line 1", "line 2"}, {1, 2, 1, 80}, 6},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.numberedLines(c.lines);
    s.mark(c.block.start, c.block.end, c.block.left, c.block.right);
    s.moveTo(c.cursor, 1).keys.alt(c.key);
    ScreenShot shot = s.run();
    EXPECT_EQ(s.text(), c.expected);
    EXPECT_EQ(s.marks(), c.marksAfter);
    EXPECT_EQ(s.e.cursorLine, c.cursorAfter);
    for (int n = 1; n <= int(c.expected.size()); ++n) EXPECT_EQ(shot.row(n), c.expected[n - 1]) << "row " << n;
    EXPECT_EQ(s.timesShown(kRefusal), 0);
  }
}

TEST(CopyLineBlock, MoveAndOverlaySaveWhatTheyRemoveOrOverwrite) {
  Session m;
  m.numberedLines(8);
  m.mark(2, 3, 1, 80);
  m.moveTo(6, 1).keys.alt('m');
  m.run();
  EXPECT_EQ(m.slot(1), "line 3");
  EXPECT_EQ(m.slot(2), "line 2");

  Session o;
  o.numberedLines(8);
  o.fillLineBuffer();
  o.mark(1, 2, 1, 80);
  o.moveTo(6, 1).keys.alt('o');
  o.run();
  EXPECT_EQ(o.slot(1), "line 7");
  EXPECT_EQ(o.slot(2), "line 6");
  EXPECT_EQ(o.slot(3), "old 1");
}

struct RefusalCase {
  const char* name;
  char key;
  int lines;
  Marks block;
  int line, column;
};

TEST(CopyMoveOverlay, RefusedWithTheMessageAndNothingChanges) {
  const RefusalCase cases[] = {
      {"copy onto a line of the line block", 'k', 20, {5, 9, 1, 80}, 7, 1},
      {"move onto the block's first line", 'm', 20, {5, 9, 1, 80}, 5, 1},
      {"copy past 500 lines", 'k', 498, {1, 3, 1, 80}, 10, 1},
      {"move past 500 lines", 'm', 498, {1, 3, 1, 80}, 10, 1},
      {"overlay past line 500", 'o', 498, {1, 3, 1, 80}, 498, 1},
      {"copy below the text past line 500", 'k', 10, {1, 3, 1, 80}, 499, 1},
      {"column copy on the same lines overlapping", 'k', 20, {2, 3, 10, 19}, 2, 15},
      {"column move overlapping from the left", 'm', 20, {2, 3, 10, 19}, 3, 5},
      {"column overlay over the block's last line", 'o', 20, {2, 4, 10, 19}, 4, 12},
      {"column copy past line 500", 'k', 20, {2, 4, 10, 19}, 499, 40},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.numberedLines(c.lines);
    s.fillLineBuffer();
    s.mark(c.block.start, c.block.end, c.block.left, c.block.right);
    s.moveTo(c.line, c.column).keys.alt(c.key);
    s.run();
    EXPECT_EQ(s.timesShown(kRefusal), 1);
    EXPECT_EQ(s.text(), numbered(c.lines));
    EXPECT_EQ(s.marks(), c.block);
    EXPECT_EQ(s.slot(1), "old 1");
    EXPECT_FALSE(s.e.fileChanged);
  }
}

TEST(CopyLineBlock, CopyUpToExactly500LinesIsAllowed) {
  Session s;
  s.numberedLines(497);
  s.mark(1, 3, 1, 80);
  s.moveTo(10, 1).keys.alt('k');
  s.run();
  EXPECT_EQ(s.timesShown(kRefusal), 0);
  EXPECT_EQ(s.t.lineCount, 500);
  EXPECT_EQ(s.line(500), "line 497");
  EXPECT_EQ(s.line(12), "line 3");
}

const Lines kColumns = {"0123456789abcdefghijABCDEFGHIJ", "0123456789klmnopqrstKLMNOPQRST", "xyz"};

struct ColumnCase {
  const char* name;
  char key;
  Lines lines;
  Marks block;
  int line, column;
  Lines expected;
};

TEST(CopyColumnBlock, InsertsRemovesAndOverwritesCharacters) {
  const ColumnCase cases[] = {
      {"copy on the same lines to the right", 'k', kColumns, {1, 2, 11, 15}, 1, 21,
       {"0123456789abcdefghijabcdeABCDEFGHIJ", "0123456789klmnopqrstklmnoKLMNOPQRST", "xyz"}},
      {"copy on the same lines to the left", 'k', kColumns, {1, 2, 11, 15}, 1, 6,
       {"01234abcde56789abcdefghijABCDEFGHIJ", "01234klmno56789klmnopqrstKLMNOPQRST", "xyz"}},
      {"move on the same lines to the right", 'm', kColumns, {1, 2, 11, 15}, 1, 21,
       {"0123456789fghijabcdeABCDEFGHIJ", "0123456789pqrstklmnoKLMNOPQRST", "xyz"}},
      {"move on the same lines to the left", 'm', kColumns, {1, 2, 11, 15}, 1, 1,
       {"abcde0123456789fghijABCDEFGHIJ", "klmno0123456789pqrstKLMNOPQRST", "xyz"}},
      {"copy to other lines", 'k', kColumns, {1, 2, 11, 15}, 3, 2,
       {"0123456789abcdefghijABCDEFGHIJ", "0123456789klmnopqrstKLMNOPQRST", "xabcdeyz", " klmno"}},
      {"move to other lines", 'm', kColumns, {1, 2, 11, 15}, 3, 1,
       {"0123456789fghijABCDEFGHIJ", "0123456789pqrstKLMNOPQRST", "abcdexyz", "klmno"}},
      {"overlay to other lines", 'o', kColumns, {1, 2, 11, 15}, 3, 2,
       {"0123456789abcdefghijABCDEFGHIJ", "0123456789klmnopqrstKLMNOPQRST", "xabcde", " klmno"}},
      {"overlay drops what passes column 80", 'o', kColumns, {1, 2, 11, 15}, 3, 78,
       {"0123456789abcdefghijABCDEFGHIJ", "0123456789klmnopqrstKLMNOPQRST",
        "xyz" + std::string(74, ' ') + "abc", std::string(77, ' ') + "klm"}},
      // Each line gets the block text of the line it was copied from,
      // though an earlier line's insertion shifted that line's own block.
      {"copy one line down and to the left", 'k',
       {"0123456789AAAAAxyz", "0123456789BBBBBxyz", "0123456789CCCCCxyz", "line4"}, {1, 3, 11, 15}, 2, 1,
       {"0123456789AAAAAxyz", "AAAAA0123456789BBBBBxyz", "BBBBB0123456789CCCCCxyz", "CCCCCline4"}},
      {"move one line down and to the left", 'm',
       {"0123456789AAAAAxyz", "0123456789BBBBBxyz", "0123456789CCCCCxyz", "line4"}, {1, 3, 11, 15}, 2, 1,
       {"0123456789xyz", "AAAAA0123456789xyz", "BBBBB0123456789xyz", "CCCCCline4"}},
      {"move one line up and to the right", 'm',
       {"line0", "0123456789AAAAAxyz", "0123456789BBBBBxyz", "0123456789CCCCCxyz"}, {2, 4, 11, 15}, 1, 20,
       // Like a move on the same lines: the text lands w columns left of
       // the cursor on lines that lose their own block first.
       {"line0              AAAAA", "0123456789xyz BBBBB", "0123456789xyz CCCCC", "0123456789xyz"}},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.lines);
    s.mark(c.block.start, c.block.end, c.block.left, c.block.right);
    s.moveTo(c.line, c.column).keys.alt(c.key);
    ScreenShot shot = s.run();
    EXPECT_EQ(s.timesShown(kRefusal), 0);
    EXPECT_EQ(s.text(), c.expected);
    // The block stays marked at its old place, also after a move.
    EXPECT_EQ(s.marks(), c.block);
    for (int n = 1; n <= int(c.expected.size()); ++n) {
      EXPECT_EQ(shot.row(n), c.expected[n - 1]) << "row " << n;
      EXPECT_EQ(s.t.usedLength[n], int(c.expected[n - 1].size())) << "line " << n;
    }
    EXPECT_TRUE(s.e.fileChanged);
  }
}

TEST(CopyColumnBlock, InsertionPushesTextPastColumn80Away) {
  std::string full(70, '.');
  full += "0123456789";
  Session s({"ABCDE", full});
  s.mark(1, 1, 1, 5);
  s.moveTo(2, 71).keys.alt('k');
  s.run();
  EXPECT_EQ(s.line(2), std::string(70, '.') + "ABCDE01234");
}

}  // namespace
}  // namespace block_tests
