// The renderer's lean output: rows that moved are scrolled, blanks after a
// clear and at row ends erased instead of written, the cursor taken by its
// shortest move; always checked against the terminal state that results.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "fake_terminal.h"
#include "video_screen.h"
#include "charset/pc_glyphs.h"
#include "host/terminal/cursor_moves.h"
#include "host/terminal/host_settings.h"
#include "host/terminal/row_shift.h"
#include "host/terminal/screen_renderer.h"

namespace {

using host::terminal::ScreenRenderer;
using host::terminal::TerminalAbilities;
using host::terminal::TerminalSize;
using terminal_tests::FakeTerminal;
using terminal_tests::VideoScreen;
using terminal_tests::difference;

constexpr int kCols = VideoScreen::kCols, kRows = VideoScreen::kRows;
constexpr uint8_t kText = 0x1E, kStatus = 0x70;

// An editor's colours: text rows, and the status row in reverse.
struct Screen : VideoScreen {
  Screen() : VideoScreen(kText) {
    for (int c = 0; c < kCols; ++c) set(24, c, ' ', kStatus);
  }
  // Rows first..last move up by k (down for k < 0); the rows coming in blank.
  void shift(int first, int last, int k) {
    auto copy = cells;
    for (int r = first; r <= last; ++r) {
      int from = r + k;
      for (int c = 0; c < kCols; ++c) {
        bool in = from >= first && from <= last;
        set(r, c, in ? copy[(from * kCols + c) * 2] : ' ', in ? copy[(from * kCols + c) * 2 + 1] : kText);
      }
    }
  }
};

std::vector<int> rowsShown(int terminalRows, int cursorRow) {
  std::vector<int> v;
  for (int r = 0; r < kRows; ++r) {
    if (terminalRows >= kRows) v.push_back(r);
    else if (cursorRow == 23 ? r != 0 : r != 23) v.push_back(r);
  }
  return v;
}

std::string randomLine(std::mt19937& rng) {
  std::string s;
  int length = int(rng() % 81);
  for (int i = 0; i < length; ++i) s.push_back(char(rng() % 5 == 0 ? ' ' : 'a' + rng() % 26));
  return s;
}

// Frames like an editor's: the window scrolled by a line or a page, lines
// edited, shortened and blanked, the status row rewritten, the cursor all
// over; on lean and plain terminals, of the screen's size, 24 rows, and
// larger.  The terminal must show the screen after every frame.
TEST(LeanOutput, EveryKindOfFrameLeavesTheTerminalExact) {
  struct Case {
    const char* name;
    TerminalSize size;
    bool lean;
  } cases[] = {
      {"lean 80x25", {80, 25}, true},   {"plain 80x25", {80, 25}, false}, {"lean 80x24", {80, 24}, true},
      {"plain 80x24", {80, 24}, false}, {"lean 120x40", {120, 40}, true}, {"lean 100x25", {100, 25}, true},
  };
  for (const Case& c : cases) {
    TerminalAbilities abilities{c.lean, c.lean};
    ScreenRenderer renderer(abilities);
    FakeTerminal term(c.size.columns, c.size.rows, c.lean);
    Screen s;
    std::mt19937 rng(11);
    for (int r = 0; r < 24; ++r) s.write(r, 0, randomLine(rng));
    for (int frame = 0; frame < 400; ++frame) {
      switch (rng() % 6) {
        case 0: {  // a scroll of the window, a line or a few
          int k = int(rng() % 3) + 1;
          if (rng() % 2) k = -k;
          s.shift(0, 23, k);
          int from = k > 0 ? 24 - k : 0;
          for (int r = from; r < from + (k > 0 ? k : -k); ++r) s.write(r, 0, randomLine(rng));
          break;
        }
        case 1:  // a page: every row new
          for (int r = 0; r < 24; ++r) {
            s.write(r, 0, std::string(80, ' '));
            s.write(r, 0, randomLine(rng));
          }
          break;
        case 2: {  // a line shortened
          int r = int(rng() % 24), from = int(rng() % 80);
          s.write(r, from, std::string(size_t(80 - from), ' '));
          break;
        }
        case 3:  // a character typed, a colour changed
          s.set(int(rng() % 24), int(rng() % 80), uint8_t(rng()), rng() % 4 ? kText : uint8_t(rng()));
          break;
        case 4:  // the status row
          s.write(24, 0, std::string(80, ' '), kStatus);
          s.write(24, int(rng() % 40), "Line " + std::to_string(rng() % 500) + " Col " + std::to_string(rng() % 80),
                  kStatus);
          break;
        default:  // a block of another colour
          for (int r = int(rng() % 20), n = 0; n < 4; ++n)
            s.write(r + n, 10, std::string(20, char('A' + n)), uint8_t(rng() % 2 ? 0x70 : 0x4F));
          break;
      }
      s.cursor.row = int(rng() % kRows);
      s.cursor.column = int(rng() % kCols);
      term.feed(renderer.render(s.cells.data(), s.cursor, c.size));
      ASSERT_TRUE(term.errors.empty()) << c.name << ", frame " << frame << ": " << term.errors.front();
      ASSERT_EQ(difference(term, s, rowsShown(c.size.rows, s.cursor.row)), "") << c.name << ", frame " << frame;
      if (c.size.columns > kCols || c.size.rows > kRows) {
        for (int r = 0; r < c.size.rows; ++r)
          for (int col = (r < kRows ? kCols : 0); col < c.size.columns; ++col)
            ASSERT_EQ(term.at(r, col), FakeTerminal::Cell{}) << c.name << ": outside the screen, " << r << "," << col;
      }
      auto [row, column] = std::pair{term.cursorRow, term.cursorColumn};
      ASSERT_EQ(column, s.cursor.column) << c.name << ", frame " << frame;
      (void)row;
    }
  }
}

// A text window like the editor's, 24 full rows of words over a status row.
Screen editorScreen(int firstLine) {
  Screen s;
  for (int r = 0; r < 24; ++r) {
    std::string line = "line " + std::to_string(firstLine + r);
    while (line.size() < 78) line += " word" + std::to_string((firstLine + r) * 7 % 13);
    s.write(r, 0, line.substr(0, 78));
  }
  s.write(24, 0, " Line 1    Col 1", kStatus);
  return s;
}

// How many bytes each action costs on a lean terminal of the screen's size.
TEST(LeanOutput, ActionsCostBytesInProportionToWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> act;
    size_t mostBytes;
  } cases[] = {
      {"one-line scroll (Down on the bottom row)",
       [](Screen& s) {
         Screen next = editorScreen(2);
         next.write(24, 0, " Line 25   Col 1", kStatus);
         s = next;
         s.cursor.row = 23;
       },
       160},
      {"one character typed, the column field with it",
       [](Screen& s) {
         s.write(5, 10, "x");
         s.write(24, 11, "Col 12", kStatus);
         s.cursor.column = 11;
       },
       24},  // the status row's colours are most of it
      {"the cursor one cell on, the column field with it",
       [](Screen& s) {
         s.write(24, 11, "Col 2 ", kStatus);
         s.cursor.column = 11;
       },
       24},
      {"a line emptied", [](Screen& s) { s.write(7, 0, std::string(80, ' ')); }, 24},
  };
  for (const Case& c : cases) {
    ScreenRenderer renderer;
    FakeTerminal term(kCols, kRows);
    Screen s = editorScreen(1);
    s.cursor.row = 5;
    s.cursor.column = 10;
    term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
    c.act(s);
    std::string frame = renderer.render(s.cells.data(), s.cursor, {kCols, kRows});
    term.feed(frame);
    ASSERT_TRUE(term.errors.empty()) << c.name << ": " << term.errors.front();
    EXPECT_EQ(difference(term, s, rowsShown(kRows, s.cursor.row)), "") << c.name;
    EXPECT_LE(frame.size(), c.mostBytes) << c.name;
  }
}

// After a clear only what is not blank in the clear's colour is written.
TEST(LeanOutput, NoBlanksAfterAClear) {
  ScreenRenderer renderer;
  FakeTerminal term(kCols, kRows);
  Screen s;
  s.write(2, 3, "hello");
  s.write(24, 0, "status", kStatus);
  int glyphs = term.feed(renderer.render(s.cells.data(), s.cursor, {kCols, kRows}));
  EXPECT_EQ(difference(term, s, rowsShown(kRows, 0)), "");
  // The text, and the status row (a colour of its own) up to its end.
  EXPECT_LE(glyphs, 5 + 6);
}

// The shortest move, and every move lands where it should.
TEST(CursorMoves, ShortestSequenceThatGetsThere) {
  struct Case {
    int fromRow, fromColumn, row, column;
    const char* sequence;
  } cases[] = {
      {5, 10, 5, 10, ""},          {5, 10, 5, 11, "\x1b[C"},      {5, 10, 5, 14, "\x1b[4C"},
      {5, 10, 5, 9, "\x1b[D"},     {5, 10, 6, 0, "\x1b[E"},       {5, 10, 4, 0, "\x1b[F"},
      {5, 10, 6, 10, "\x1b[B"},    {5, 70, 5, 2, "\x1b[3G"},      {-1, -1, 0, 0, "\x1b[H"},
      {-1, -1, 24, 69, "\x1b[25;70H"}, {5, -1, 5, 3, "\x1b[6;4H"}, {20, 40, 0, 0, "\x1b[H"},
      {3, 3, 9, 0, "\x1b[6E"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::terminal::cursorMove(c.fromRow, c.fromColumn, c.row, c.column), c.sequence)
        << c.fromRow << "," << c.fromColumn << " to " << c.row << "," << c.column;
  std::mt19937 rng(3);
  for (int i = 0; i < 2000; ++i) {
    FakeTerminal term(kCols, kRows);
    int r0 = int(rng() % kRows), c0 = int(rng() % kCols), r1 = int(rng() % kRows), c1 = int(rng() % kCols);
    term.feed(host::terminal::cursorMove(-1, -1, r0, c0));
    term.feed(host::terminal::cursorMove(r0, c0, r1, c1));
    ASSERT_TRUE(term.errors.empty()) << term.errors.front();
    ASSERT_EQ(term.cursorRow, r1);
    ASSERT_EQ(term.cursorColumn, c1);
  }
}

TEST(RowShift, FindsTheScrollThatPlacesMostRows) {
  auto rows = [](std::initializer_list<uint64_t> v) { return std::vector<uint64_t>(v); };
  struct Case {
    std::vector<uint64_t> shown, wanted;
    int shift;
  } cases[] = {
      {rows({1, 2, 3, 4, 5, 9}), rows({2, 3, 4, 5, 6, 9}), 1},
      {rows({1, 2, 3, 4, 5, 9}), rows({0, 1, 2, 3, 4, 9}), -1},
      {rows({1, 2, 3, 4, 5, 9}), rows({4, 5, 7, 7, 7, 9}), 3},
      {rows({1, 2, 3, 4, 5, 9}), rows({1, 2, 3, 4, 8, 9}), 0},   // one row changed: drawn
      {rows({1, 2, 3, 4, 5, 9}), rows({6, 7, 8, 6, 7, 9}), 0},   // nothing to keep
      {rows({1, 1, 1, 1, 1, 9}), rows({1, 1, 1, 1, 2, 9}), 0},   // in place already
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::terminal::bestRowShift(c.shown, c.wanted, 0, 4, 2), c.shift);
}

TEST(LeanOutput, OnlyTerminalsKnownToScrollAndEraseAreAskedTo) {
  struct Case {
    const char* term;
    bool lean;
  } cases[] = {
      {"xterm-256color", true}, {"tmux-256color", true}, {"screen", true}, {"linux", true},
      {"xterm-kitty", true},    {"dumb", false},         {"vt52", false},  {"", false},
  };
  for (const Case& c : cases) {
    TerminalAbilities a = host::terminal::abilitiesOf(c.term);
    EXPECT_EQ(a.insertDeleteLines, c.lean) << c.term;
    EXPECT_EQ(a.backgroundColourErase, c.lean) << c.term;
  }
}

}  // namespace
