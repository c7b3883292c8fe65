#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocks/block_session.h"
#include "editor/line_drawing.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;
using Position = std::pair<int, int>;
using editor::DrawDirection;

// Code page 437 single-line pieces.
constexpr char kTL = char(218), kTR = char(191), kBL = char(192), kBR = char(217);
constexpr char kH = char(196), kV = char(179);

// The keypad key that types digit d with Num Lock on.
uint8_t keypadKey(int d) {
  constexpr uint8_t keys[] = {0,         scan::kEnd,  scan::kDown, scan::kPgDn, scan::kLeft,
                              scan::kCentre, scan::kRight, scan::kHome, scan::kUp,   scan::kPgUp};
  return keys[d];
}

TEST(LineDrawing, KeypadRectangleTurnsAtEveryCorner) {
  Session s({}, 3, 10);
  // Past the Num Lock indicator's tone before the next key.
  s.keys.key(scan::kNumLock).wait(100).alt('1');
  std::vector<Position> seen;
  for (char d : std::string("7669234418")) {
    s.keys.key(keypadKey(d - '0'));
    s.keys.then([&] { seen.emplace_back(s.e.cursorLine, s.e.cursorColumn); }, 1);
  }
  ScreenShot shot = s.run();
  EXPECT_EQ(seen, (std::vector<Position>{{3, 11}, {3, 12}, {3, 13}, {4, 13}, {5, 13}, {5, 12}, {5, 11}, {5, 10},
                                         {4, 10}, {3, 10}}));
  EXPECT_EQ(shot.cells(3, 10, 13), (std::string{kTL, kH, kH, kTR}));
  EXPECT_EQ(shot.cells(4, 10, 13), (std::string{kV, ' ', ' ', kV}));
  EXPECT_EQ(shot.cells(5, 10, 13), (std::string{kBL, kH, kH, kBR}));
  EXPECT_EQ(s.line(4), (std::string(9, ' ') + std::string{kV, ' ', ' ', kV}));
  EXPECT_EQ(s.t.lineCount, 5);
  EXPECT_TRUE(s.e.fileChanged);
}

TEST(LineDrawing, EachSetShowsItsCrossInColumn40AndTheSameKeySwitchesItOff) {
  const std::pair<char, uint8_t> sets[] = {{'1', 197}, {'2', 206}, {'3', 216}, {'4', 215}};
  for (auto [key, cross] : sets) {
    SCOPED_TRACE(key);
    Session s;
    s.keys.alt(key).then([&] { EXPECT_EQ(uint8_t(s.f.screen().cells(25, 40, 40)[0]), cross); }, 1);
    s.keys.alt(key);
    ScreenShot shot = s.run();
    EXPECT_EQ(shot.cells(25, 40, 40), " ");
    EXPECT_EQ(s.e.lineDrawSet, 0);
  }
}

TEST(LineDrawing, AnotherSetKeepsTheModeOnAndOffDigitsAreDigitsAgain) {
  Session s({}, 1, 1);
  s.keys.alt('1').alt('2').type("6");
  s.keys.then([&] {
    EXPECT_EQ(s.e.lineDrawSet, 121);
    EXPECT_EQ(uint8_t(s.f.screen().cells(25, 40, 40)[0]), 206);
  }, 1);
  s.keys.alt('2').type("6");
  ScreenShot shot = s.run();
  EXPECT_EQ(s.line(1), (std::string{char(205), '6'}));
  EXPECT_EQ(shot.cells(25, 40, 40), " ");
}

struct StepCase {
  const char* name;
  DrawDirection before;
  char typed;        // a character, or 0 for the Ctrl key
  uint8_t ctrlScan;  // Ctrl-End, Ctrl-Left, Ctrl-Right or Ctrl-Home
  uint8_t written;
  Position cursor;
  DrawDirection after;
};

// Typed at line 5, column 10 in overtype mode with the single-line set.
TEST(LineDrawing, CursorStepAfterEachPiece) {
  using D = DrawDirection;
  const StepCase cases[] = {
      {"1 going left turns up", D::Left, '1', 0, 192, {4, 10}, D::Up},
      {"1 otherwise goes right", D::Up, '1', 0, 192, {5, 11}, D::Right},
      {"3 going down turns left", D::Down, '3', 0, 217, {5, 9}, D::Left},
      {"3 otherwise turns up", D::Right, '3', 0, 217, {4, 10}, D::Up},
      {"7 going left turns down", D::Left, '7', 0, 218, {6, 10}, D::Down},
      {"7 otherwise goes right", D::Up, '7', 0, 218, {5, 11}, D::Right},
      {"9 going up turns left", D::Up, '9', 0, 191, {5, 9}, D::Left},
      {"9 otherwise turns down", D::Right, '9', 0, 191, {6, 10}, D::Down},
      {"9 at start-up counts as going right", D::None, '9', 0, 191, {6, 10}, D::Down},
      {"left tee going up goes on up", D::Up, 0, scan::kLeft, 195, {4, 10}, D::Up},
      {"right tee otherwise goes down", D::Right, 0, scan::kRight, 180, {6, 10}, D::Down},
      {"bottom tee going left goes on left", D::Left, 0, scan::kEnd, 193, {5, 9}, D::Left},
      {"top tee otherwise stays", D::Down, 0, scan::kHome, 194, {5, 11}, D::Down},
      {"5 going left", D::Left, '5', 0, 197, {5, 9}, D::Left},
      {"5 going up", D::Up, '5', 0, 197, {4, 10}, D::Up},
      {"5 going down", D::Down, '5', 0, 197, {6, 10}, D::Down},
      {"5 going right", D::Right, '5', 0, 197, {5, 11}, D::Right},
      {"5 at start-up", D::None, '5', 0, 197, {5, 11}, D::None},
      {"8 goes up", D::Down, '8', 0, 179, {4, 10}, D::Up},
      {"2 goes down", D::Up, '2', 0, 179, {6, 10}, D::Down},
      {"4 goes left", D::Right, '4', 0, 196, {5, 9}, D::Left},
      {"6 goes right", D::Left, '6', 0, 196, {5, 11}, D::Right},
      {"0 is typed as itself", D::Up, '0', 0, '0', {5, 11}, D::Up},
      {"a letter is typed as itself", D::Down, 'x', 0, 'x', {5, 11}, D::Down},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s({"a", "b", "c", "d", "e", "f", "g"}, 5, 10);
    s.keys.alt('1').then([&] { editor::lineDrawState(s.p).drawDirection = c.before; }, 1);
    if (c.typed)
      s.keys.type(std::string(1, c.typed));
    else
      s.keys.ctrl(c.ctrlScan);
    ScreenShot shot = s.run();
    EXPECT_EQ(s.t.at(5, 10), c.written);
    EXPECT_EQ(uint8_t(shot.cells(5, 10, 10)[0]), c.written) << "drawn on the screen";
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), c.cursor);
    EXPECT_EQ(s.e.topLine, 1) << "the Ctrl keys do not move the window";
    EXPECT_EQ(editor::lineDrawState(s.p).drawDirection, c.after);
  }
}

TEST(LineDrawing, CursorNeverGoesLeftOfColumnOne) {
  Session s({}, 1, 1);
  s.keys.alt('1').type("4");
  s.run();
  EXPECT_EQ(s.e.cursorColumn, 2);
  EXPECT_EQ(s.t.at(1, 1), 196);
}

TEST(LineDrawing, CtrlHomeMovesTheCursorAgainOnceTheModeIsOff) {
  Session s;
  s.numberedLines(10);
  s.e.cursorLine = 6;
  s.e.cursorColumn = 8;
  s.keys.alt('1').ctrl(scan::kHome).then([&] { EXPECT_EQ(s.e.cursorLine, 6); }, 1);
  s.keys.alt('1').ctrl(scan::kHome);
  s.run();
  EXPECT_EQ(s.t.at(6, 8), 194);
  EXPECT_EQ(s.e.cursorLine, 1);
}

// The cells of rows 3 to 6, columns 10 to 20.
std::vector<std::string> boxArea(const ScreenShot& shot) {
  std::vector<std::string> rows;
  for (int r = 3; r <= 6; ++r) rows.push_back(shot.cells(r, 10, 20));
  return rows;
}

TEST(BoxDrawing, BoxOnTheBlockEdgesLeavesTheInsideAndUnmarks) {
  std::vector<std::string> lines(6, std::string(30, '.'));
  Session s(lines, 1, 1);
  s.mark(3, 6, 10, 20);
  s.keys.alt('1').type("y");
  ScreenShot shot = s.run();
  EXPECT_EQ(s.timesShown("Draw box inside edges of block? (Y/n)"), 1);
  const std::string top = kTL + std::string(9, kH) + kTR, side = kV + std::string(9, '.') + kV;
  const std::string bottom = kBL + std::string(9, kH) + kBR;
  EXPECT_EQ(boxArea(shot), (std::vector<std::string>{top, side, side, bottom}));
  EXPECT_EQ(s.line(2), std::string(30, '.'));
  EXPECT_EQ(s.line(3), std::string(9, '.') + top + std::string(10, '.'));
  EXPECT_EQ(s.marks(), (Marks{0, 0, 0, 0}));
  EXPECT_EQ(shot.attr(4, 15), kNormal);
  EXPECT_TRUE(s.e.fileChanged);
  EXPECT_EQ(s.e.lineDrawSet, 120);
}

TEST(BoxDrawing, NoEscapeOrNoBlockLeaveTheTextAndTheModeOn) {
  for (const char* answer : {"n", "\x1b"}) {
    Session s({"one", "two", "three"}, 1, 1);
    s.mark(1, 3, 1, 5);
    s.keys.alt('2').type(answer);
    s.run();
    EXPECT_EQ(s.text(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(s.marks(), (Marks{1, 3, 1, 5}));
    EXPECT_EQ(s.e.lineDrawSet, 121);
  }
  Session s({"one"}, 1, 1);
  s.keys.alt('2');
  s.run();
  EXPECT_EQ(s.timesShown("Draw box"), 0);
  EXPECT_EQ(s.e.lineDrawSet, 121);
}

TEST(BoxDrawing, NarrowAndFlatBlocks) {
  struct Case {
    const char* name;
    Marks block;
    std::vector<std::string> rows;  // lines 1 to 3, columns 1 to 4
  };
  const Case cases[] = {
      {"one line: the bottom edge takes the top's place", {2, 2, 1, 4},
       {"....", std::string{kBL, kH, kH, kBR}, "...."}},
      {"two columns: corners only", {1, 3, 2, 3},
       {std::string{'.', kTL, kTR, '.'}, std::string{'.', kV, kV, '.'}, std::string{'.', kBL, kBR, '.'}}},
      {"one column: a vertical line", {1, 3, 2, 2},
       {std::string{'.', kV, '.', '.'}, std::string{'.', kV, '.', '.'}, std::string{'.', kV, '.', '.'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s({"....", "....", "...."}, 1, 1);
    s.mark(c.block.start, c.block.end, c.block.left, c.block.right);
    s.keys.alt('1').enter();
    s.run();
    EXPECT_EQ(s.text(), c.rows);
  }
}

TEST(FillBlock, WritesTheUpperCasedAnswerOverTheBlock) {
  Session s({"abcdefgh", "abcdefgh", "abcdefgh"}, 1, 1);
  s.fillLineBuffer();
  s.mark(1, 2, 3, 5);
  s.keys.alt('f').type("x");
  ScreenShot shot = s.run();
  EXPECT_EQ(s.timesShown("Enter character to Fill block with:"), 1);
  EXPECT_EQ(s.text(), (std::vector<std::string>{"abXXXfgh", "abXXXfgh", "abcdefgh"}));
  EXPECT_EQ(s.marks(), (Marks{1, 2, 3, 5}));
  EXPECT_EQ(shot.cells(1, 1, 8), "abXXXfgh");
  EXPECT_EQ(shot.attr(1, 3), kReverse);
  EXPECT_EQ(s.slot(1), "abcdefgh");
  EXPECT_EQ(s.slot(3), "old 1");
  EXPECT_TRUE(s.e.fileChanged);
}

TEST(FillBlock, EscapeOrAnExtendedKeyFillNothingButTheLinesAreSaved) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "F1");
    Session s({"abcdefgh", "ijklmnop"}, 1, 1);
    s.mark(1, 2, 1, 80);
    s.keys.alt('f');
    if (escape)
      s.keys.escape();
    else
      s.keys.key(scan::kF1);
    s.run();
    EXPECT_EQ(s.text(), (std::vector<std::string>{"abcdefgh", "ijklmnop"}));
    EXPECT_EQ(s.slot(1), "ijklmnop");
    EXPECT_EQ(s.slot(2), "abcdefgh");
    EXPECT_FALSE(s.e.fileChanged);
  }
}

TEST(FillBlock, ALineBlockBelowTheTextBecomesText) {
  Session s({"a"}, 1, 1);
  s.mark(2, 3, 1, 80);
  s.keys.alt('f').type("=");
  s.run();
  EXPECT_EQ(s.t.lineCount, 3);
  EXPECT_EQ(s.line(3), std::string(80, '='));
}

}  // namespace
}  // namespace block_tests
