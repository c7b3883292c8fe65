#pragma once
#include <array>

namespace host::terminal {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// The smallest terminal the screen fits, with one row left out.
constexpr int kMinimumRows = 24;

struct TerminalSize {
  int columns = kScreenColumns;
  int rows = kScreenRows;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Which of the 25 screen rows a terminal shows, and where.  A terminal of
// 25 rows or more shows all of them at the top; one of 24 rows leaves out
// row 24 (1-based), or row 1 while the cursor is on row 24, so that the
// status row and the cursor's row are always in view.
struct Viewport {
  int rowCount = 0;                          // terminal rows in use
  std::array<int, kScreenRows> screenRow{};  // 0-based screen row of each terminal row

  // The terminal row (0-based) showing a screen row, or -1.
  int terminalRowOf(int screenRow) const;
};

bool fitsScreen(TerminalSize size);

// For a size that fits.  cursorRow is 0-based.
Viewport viewportFor(TerminalSize size, int cursorRow);

}  // namespace host::terminal
