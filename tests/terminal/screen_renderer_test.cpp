#include "host/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "fake_terminal.h"
#include "video_screen.h"
#include "charset/pc_glyphs.h"

namespace {

using host::terminal::ScreenRenderer;
using host::terminal::TerminalSize;
using terminal_tests::FakeTerminal;
using terminal_tests::VideoScreen;
using terminal_tests::difference;
using terminal_tests::expectedBg;
using terminal_tests::expectedFg;

constexpr int kCols = VideoScreen::kCols, kRows = VideoScreen::kRows;

// A screen of light grey on black.
struct Screen : VideoScreen {
  Screen() : VideoScreen(0x07) {}
};

// The terminal shows exactly the screen, rows mapped as given (terminal
// row t shows screen row rows[t]).
void expectShows(const FakeTerminal& t, const Screen& s, const std::vector<int>& rows) {
  ASSERT_EQ(difference(t, s, rows), "");
}

std::vector<int> allRows() {
  std::vector<int> v;
  for (int r = 0; r < kRows; ++r) v.push_back(r);
  return v;
}

// Every code with every attribute, 2000 cells a frame; each frame goes
// through the strict terminal, which rejects any raw control byte.
TEST(ScreenRenderer, NoRawControlByteForAnyCodeOrAttribute) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, kRows);
  Screen s;
  for (int first = 0; first < 65536; first += kRows * kCols) {
    for (int i = 0; i < kRows * kCols; ++i) {
      int combo = (first + i) % 65536;
      s.set(i / kCols, i % kCols, uint8_t(combo & 0xFF), uint8_t(combo >> 8));
    }
    s.cursor.row = (first / 2000) % kRows;
    s.cursor.visible = (first / 2000) % 2;
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
    ASSERT_TRUE(term.errors.empty()) << term.errors.front();
    expectShows(term, s, allRows());
  }
}

TEST(ScreenRenderer, ColoursFollowThePcPalette) {
  struct Case {
    uint8_t attr;
    int fg, bg;
  } cases[] = {
      {0x07, 37, 40},  // light grey on black
      {0x0F, 97, 40},  // white
      {0x1E, 93, 44},  // yellow on blue
      {0x17, 37, 44},  // PC blue background is ANSI 4
      {0x41, 34, 41},  // blue on red
      {0x62, 32, 43},  // green on brown
      {0x38, 90, 46},  // dark grey on cyan
      {0xF5, 35, 47},  // blink bit not shown: magenta on light grey
  };
  for (const Case& c : cases) {
    ScreenRenderer renderer;
    FakeTerminal term(kCols, kRows);
    Screen s;
    s.set(3, 4, 'x', c.attr);
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
    EXPECT_EQ(term.at(3, 4).fg, c.fg) << int(c.attr);
    EXPECT_EQ(term.at(3, 4).bg, c.bg) << int(c.attr);
  }
}

TEST(ScreenRenderer, OnlyChangedCellsAreWritten) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, kRows);
  Screen s;
  s.write(0, 0, "Hello, world");
  term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
  expectShows(term, s, allRows());  // the first frame draws everything
  EXPECT_EQ(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}), "") << "nothing changed, nothing sent";

  s.set(10, 40, 0x01, 0x1F);
  std::string frame = renderer.render(s.cells.data(), s.cursor, {kCols, kRows});
  term.feed(frame);
  EXPECT_LT(frame.size(), 32u) << "move, colours, glyph and the cursor back";
  EXPECT_NE(frame.find("\xe2\x98\xba"), std::string::npos);
  expectShows(term, s, allRows());
  ASSERT_TRUE(term.errors.empty()) << term.errors.front();
}

// Random edits frame after frame: the terminal always ends up showing the
// screen, so no changed cell is missed and no move goes astray.
TEST(ScreenRenderer, DiffFramesKeepTheTerminalExact) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, kRows);
  Screen s;
  std::mt19937 rng(7);
  for (int frame = 0; frame < 200; ++frame) {
    int edits = frame % 10 == 0 ? 300 : int(rng() % 12);
    for (int e = 0; e < edits; ++e)
      s.set(int(rng() % kRows), int(rng() % kCols), uint8_t(rng()), uint8_t(rng()));
    s.cursor.row = int(rng() % kRows);
    s.cursor.column = int(rng() % kCols);
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
    ASSERT_TRUE(term.errors.empty()) << term.errors.front();
    expectShows(term, s, allRows());
    EXPECT_EQ(term.cursorRow, s.cursor.row);
    EXPECT_EQ(term.cursorColumn, s.cursor.column);
  }
}

TEST(ScreenRenderer, CursorShapeAndVisibility) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, kRows);
  Screen s;
  struct Case {
    int start, end;
    bool visible;
    int style;  // 2 block, 4 underline
  } cases[] = {
      {7, 7, true, 4},    // overtype on colour: underline
      {4, 7, true, 2},    // insert on colour: block
      {6, 7, true, 4},    // the BIOS default
      {13, 13, true, 4},  // overtype on monochrome
      {11, 13, true, 2},  // insert on monochrome
      {4, 7, false, 2},
  };
  for (const Case& c : cases) {
    s.cursor.startLine = c.start;
    s.cursor.endLine = c.end;
    s.cursor.visible = c.visible;
    s.cursor.row = 5;
    s.cursor.column = 9;
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
    EXPECT_EQ(term.cursorStyle, c.style) << c.start << "," << c.end;
    EXPECT_EQ(term.cursorVisible, c.visible);
    if (c.visible) {
      EXPECT_EQ(term.cursorRow, 5);
      EXPECT_EQ(term.cursorColumn, 9);
    }
  }
}

// 24 rows: rows 1-23 and 25, or 2-25 while the cursor is on row 24.
TEST(ScreenRenderer, TwentyFourRowViewportKeepsStatusAndCursorRows) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, 24);
  Screen s;
  for (int r = 0; r < kRows; ++r) s.write(r, 0, "row " + std::to_string(r + 1));
  std::vector<int> withoutRow24, withoutRow1;
  for (int r = 0; r < kRows; ++r) {
    if (r != 23) withoutRow24.push_back(r);
    if (r != 0) withoutRow1.push_back(r);
  }
  struct Case {
    int cursorRow;
    const std::vector<int>& rows;
    int terminalRow;
  } cases[] = {
      {0, withoutRow24, 0},  {22, withoutRow24, 22}, {24, withoutRow24, 23},
      {23, withoutRow1, 22}, {24, withoutRow24, 23}, {0, withoutRow24, 0},
  };
  for (const Case& c : cases) {
    s.cursor.row = c.cursorRow;
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, 24}));
    ASSERT_TRUE(term.errors.empty()) << term.errors.front();
    expectShows(term, s, c.rows);
    EXPECT_EQ(term.text(23), "row 25");
    EXPECT_EQ(term.cursorRow, c.terminalRow) << "cursor on screen row " << c.cursorRow + 1;
  }
}

TEST(ScreenRenderer, LargerTerminalShowsTheScreenTopLeft) {
  ScreenRenderer renderer;
  FakeTerminal term(120, 40);
  Screen s;
  s.write(0, 0, "top");
  s.write(24, 70, "bottom end");
  term.feed(renderer.render(s.cells.data(), s.cursor, {120, 40}));
  ASSERT_TRUE(term.errors.empty()) << term.errors.front();
  expectShows(term, s, allRows());
  for (int r = 0; r < 40; ++r)
    for (int c = (r < kRows ? kCols : 0); c < 120; ++c)
      ASSERT_EQ(term.at(r, c), FakeTerminal::Cell{}) << r << "," << c;
}

TEST(ScreenRenderer, TooSmallTerminalShowsAMessageUntilResized) {
  ScreenRenderer renderer;
  Screen s;
  s.write(0, 0, "text");
  struct Case {
    TerminalSize size;
    std::string firstLine;
  } cases[] = {
      {{79, 25}, "Veldrix needs a terminal of at least 80 x 24; this one is 79 x 25."},
      {{80, 23}, "Veldrix needs a terminal of at least 80 x 24; this one is 80 x 23."},
      {{30, 10}, "Veldrix needs a terminal of at"},
  };
  for (const Case& c : cases) {
    FakeTerminal term(c.size.columns, c.size.rows);
    term.feed(renderer.render(s.cells.data(), s.cursor, c.size));
    ASSERT_TRUE(term.errors.empty()) << term.errors.front();
    EXPECT_EQ(term.text(0), c.firstLine);
    EXPECT_FALSE(term.cursorVisible);
    EXPECT_EQ(renderer.render(s.cells.data(), s.cursor, c.size), "") << "shown once per size";
    // The terminal's content lost (a pop-down drew the shell over it): the
    // message again at the next pop-up, at the same size.
    renderer.invalidate();
    FakeTerminal again(c.size.columns, c.size.rows);
    again.feed(renderer.render(s.cells.data(), s.cursor, c.size));
    EXPECT_EQ(again.text(0), c.firstLine);
  }
  FakeTerminal narrow(30, 10);
  renderer.render(s.cells.data(), s.cursor, {31, 10});
  narrow.feed(renderer.render(s.cells.data(), s.cursor, {30, 10}));
  std::string all;
  for (int r = 0; r < 10; ++r) all += narrow.text(r) + (narrow.text(r).empty() ? "" : " ");
  EXPECT_EQ(all, "Veldrix needs a terminal of at least 80 x 24; this one is 30 x 10. ");

  // Back to a size that fits: everything drawn, on a terminal that shows
  // nothing of it yet.
  FakeTerminal term(kCols, kRows);
  term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
  expectShows(term, s, allRows());
  EXPECT_TRUE(term.cursorVisible);
}

TEST(ScreenRenderer, ResizeAndInvalidateRedrawEverything) {
  ScreenRenderer renderer;
  Screen s;
  s.write(3, 0, "some text", 0x1E);
  s.write(24, 0, std::string(80, ' '), 0x70);
  FakeTerminal first(kCols, kRows);
  first.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
  // Fresh terminals stand for ones whose content is lost.
  FakeTerminal wider(100, 30);
  wider.feed(renderer.render(s.cells.data(), s.cursor, {100, 30}));
  expectShows(wider, s, allRows());
  renderer.invalidate();
  FakeTerminal again(100, 30);
  again.feed(renderer.render(s.cells.data(), s.cursor, {100, 30}));
  expectShows(again, s, allRows());
  EXPECT_EQ(again.cursorStyle, 4) << "cursor state sent again too";
  renderer.invalidate();
  FakeTerminal exact(kCols, kRows);
  exact.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
  expectShows(exact, s, allRows());
}

}  // namespace
