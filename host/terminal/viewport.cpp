#include "host/terminal/viewport.h"

namespace host::terminal {

namespace {
constexpr int kSecondLastRow = kScreenRows - 2;  // row 24, 0-based
}

int Viewport::terminalRowOf(int row) const {
  for (int t = 0; t < rowCount; ++t)
    if (screenRow[t] == row) return t;
  return -1;
}

bool fitsScreen(TerminalSize size) { return size.columns >= kScreenColumns && size.rows >= kMinimumRows; }

Viewport viewportFor(TerminalSize size, int cursorRow) {
  Viewport v;
  if (size.rows >= kScreenRows) {
    v.rowCount = kScreenRows;
    for (int r = 0; r < kScreenRows; ++r) v.screenRow[r] = r;
    return v;
  }
  v.rowCount = kMinimumRows;
  int hidden = cursorRow == kSecondLastRow ? 0 : kSecondLastRow;
  int t = 0;
  for (int r = 0; r < kScreenRows; ++r)
    if (r != hidden) v.screenRow[t++] = r;
  return v;
}

}  // namespace host::terminal
