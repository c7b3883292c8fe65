#include <vector>

#include "editor_fixture.h"
#include "support/case_name.h"

namespace editor_tests {
namespace {

const std::string kMarkerRow = std::string(27, ' ') + "* * MAXIMUM LINE LIMIT * *";

class CursorMovement : public EditorTest {};

TEST_F(CursorMovement, DownOnLine500ShowsTheLimitMarkerAndStays) {
  fillFullLines(500);
  e.topLine = 477;
  e.bottomLine = 500;
  placeCursor(500, 1);
  editor::redrawWindow(p);
  keys.key(scan::kDown).key(scan::kDown);
  ScreenShot s = run();
  EXPECT_EQ(s.row(24), kMarkerRow);
  EXPECT_EQ(s.row(23).substr(0, 5), "L500 ");
  EXPECT_EQ(s.cells(25, 14, 16), "500");
  EXPECT_EQ(e.cursorLine, 500);
  EXPECT_EQ(e.bottomLine, 501);  // the second Down scrolls no further
  EXPECT_EQ(cursorRow(s), 23);
}

TEST_F(CursorMovement, PageDownNearTheEndShowsLines478To501) {
  fillFullLines(500);
  e.topLine = 460;
  e.bottomLine = 483;
  placeCursor(470, 1);
  editor::redrawWindow(p);
  keys.key(scan::kPgDn);
  ScreenShot s = run();
  EXPECT_EQ(s.row(1).substr(0, 5), "L478 ");
  EXPECT_EQ(s.row(23).substr(0, 5), "L500 ");
  EXPECT_EQ(s.row(24), kMarkerRow);
  EXPECT_EQ(e.cursorLine, 500);
  EXPECT_EQ(s.cells(25, 14, 16), "500");
}

TEST_F(CursorMovement, PageUpAtTheTopGoesToLineOneAndClicks) {
  fillFullLines(100);
  e.topLine = 10;
  e.bottomLine = 33;
  placeCursor(15, 4);
  editor::redrawWindow(p);
  keys.key(scan::kPgUp);
  ScreenShot s = run();
  EXPECT_EQ(e.topLine, 1);
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(s.row(1).substr(0, 3), "L1 ");
  ASSERT_FALSE(f.pc.machine.ports().tones().empty());
  EXPECT_NEAR(f.pc.machine.ports().tones().back().frequency, 4000, 10);  // the click
}

struct ColumnCase {
  const char* name;
  std::string text;
  int startColumn;
  uint8_t key;
  std::vector<int> columns;  // after each press
};

class HomeEnd : public EditorTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(HomeEnd, Alternates) {
  const ColumnCase& c = GetParam();
  setText({c.text});
  placeCursor(1, c.startColumn);
  std::vector<int> seen;
  for (size_t i = 0; i < c.columns.size(); ++i) keys.key(c.key).then([&] { seen.push_back(e.cursorColumn); });
  run();
  EXPECT_EQ(seen, c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeEnd,
    ::testing::Values(ColumnCase{"HomeOnIndentedLine", "    indented text", 10, scan::kHome, {5, 1, 5}},
                      ColumnCase{"HomeFromColumnOne", "    indented", 1, scan::kHome, {5, 1}},
                      ColumnCase{"HomeOnBlankLine", "", 10, scan::kHome, {1, 1}},
                      ColumnCase{"EndOnShortLine", "short", 1, scan::kEnd, {6, 80, 6}},
                      ColumnCase{"EndOnFullLine", std::string(80, 'x'), 1, scan::kEnd, {80, 80}},
                      ColumnCase{"RightStopsAtColumn80", "", 79, scan::kRight, {80, 80}},
                      ColumnCase{"LeftStopsAtColumn1", "", 2, scan::kLeft, {1, 1}}),
    testing_support::CaseName());

TEST_F(CursorMovement, EndGoesToTheRightMarginOnTheSecondPress) {
  setText({"short"});
  e.rightMargin = 60;
  std::vector<int> seen;
  keys.key(scan::kEnd).then([&] { seen.push_back(e.cursorColumn); });
  keys.key(scan::kEnd).then([&] { seen.push_back(e.cursorColumn); });
  run();
  EXPECT_EQ(seen, (std::vector<int>{6, 60}));
}

TEST_F(CursorMovement, CtrlRightWalksWordsAndStopsAfterTheLastLine) {
  setText({"alpha beta", "gamma delta"});
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 5; ++i)
    keys.ctrl(scan::kRight).then([&] { seen.emplace_back(e.cursorLine, e.cursorColumn); });
  run();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 7}, {2, 1}, {2, 7}, {2, 12}, {2, 12}}));
}

TEST_F(CursorMovement, CtrlLeftWalksBackOverLines) {
  setText({"alpha beta", "gamma delta"});
  placeCursor(2, 9);
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 5; ++i)
    keys.ctrl(scan::kLeft).then([&] { seen.emplace_back(e.cursorLine, e.cursorColumn); });
  run();
  // Column 1 of line 1 is a word start that is not left again.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 7}, {2, 1}, {1, 7}, {1, 1}, {1, 1}}));
}

TEST_F(CursorMovement, CtrlRightBelowTheWindowBringsTheLineToTheBottom) {
  std::vector<std::string> lines(30, "x");
  lines[24] = "word";
  setText(lines);
  placeCursor(24, 1);
  keys.ctrl(scan::kRight);
  ScreenShot s = run();
  EXPECT_EQ(e.cursorLine, 25);
  EXPECT_EQ(e.bottomLine, 25);
  EXPECT_EQ(s.row(24), "word");
}

TEST_F(CursorMovement, EndAndStartOfText) {
  fillFullLines(100);
  placeCursor(5, 7);
  std::vector<std::array<int, 3>> seen;
  auto probe = [&] { seen.push_back({e.topLine, e.bottomLine, e.cursorLine}); };
  // Probes wait out the click of a refused move.
  for (uint8_t key : {scan::kPgDn, scan::kPgDn, scan::kPgUp, scan::kHome}) keys.ctrl(key).then(probe, 10);
  run();
  EXPECT_EQ(seen, (std::vector<std::array<int, 3>>{{77, 100, 100}, {77, 100, 100}, {1, 24, 1}, {1, 24, 1}}));
  EXPECT_EQ(e.cursorColumn, 7);
}

TEST_F(CursorMovement, TypingOnALineBelowTheTextRaisesLineCountWhenLeft) {
  for (int i = 0; i < 4; ++i) keys.key(scan::kDown);
  keys.type("x").key(scan::kUp);
  ScreenShot s = run();
  EXPECT_EQ(t.lineCount, 5);
  EXPECT_EQ(eofField(s), "005");
}

TEST_F(CursorMovement, BlocksAreHighlightedByKind) {
  setText({"0123456789012345678901234567890", "second line of the text", "third"});
  e.blockStartLine = 1;
  e.blockEndLine = 2;
  e.blockLeftColumn = 10;
  e.blockRightColumn = 20;
  editor::redrawWindow(p);
  ScreenShot column = f.screen();
  EXPECT_EQ(column.attr(1, 9), 0x07);
  EXPECT_EQ(column.attr(1, 10), 0x70);
  EXPECT_EQ(column.attr(2, 20), 0x70);
  EXPECT_EQ(column.attr(2, 21), 0x07);
  EXPECT_EQ(column.attr(3, 10), 0x07);

  e.blockLeftColumn = 1;
  e.blockRightColumn = 80;
  editor::redrawWindow(p);
  ScreenShot whole = f.screen();
  for (int c : {1, 40, 80}) EXPECT_EQ(whole.attr(2, c), 0x70) << c;
  EXPECT_EQ(whole.attr(3, 1), 0x07);
}

}  // namespace
}  // namespace editor_tests
