#include "host/terminal/cursor_moves.h"

namespace host::terminal {

namespace {

// CSI n final, with the number left out where it is 1.
std::string csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string absolute(int row, int column) {
  if (row == 0 && column == 0) return "\x1b[H";
  std::string s = "\x1b[" + std::to_string(row + 1);
  if (column != 0) s += ";" + std::to_string(column + 1);
  return s + "H";
}

std::string horizontal(int from, int to) {
  if (from == to) return "";
  std::string best = to == 0 ? "\x1b[G" : csi(to + 1, 'G');
  std::string rel = to > from ? csi(to - from, 'C') : csi(from - to, 'D');
  return rel.size() < best.size() ? rel : best;
}

}  // namespace

std::string cursorMove(int fromRow, int fromColumn, int row, int column) {
  if (fromRow == row && fromColumn == column) return "";
  std::string best = absolute(row, column);
  if (fromRow < 0 || fromColumn < 0) return best;
  auto consider = [&best](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (fromRow == row) {
    consider(horizontal(fromColumn, column));
  } else {
    std::string vertical = row > fromRow ? csi(row - fromRow, 'B') : csi(fromRow - row, 'A');
    consider(vertical + horizontal(fromColumn, column));
    // To the first column of a row below or above in one sequence.
    if (column == 0) consider(row > fromRow ? csi(row - fromRow, 'E') : csi(fromRow - row, 'F'));
  }
  return best;
}

}  // namespace host::terminal
