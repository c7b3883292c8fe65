#pragma once
#include <string>
#include <tuple>
#include <vector>

namespace terminal_tests {

// A strict little terminal for reading the renderer's output back: it knows
// only the sequences the renderer may send and records as an error every
// raw control byte, C1 code, bad UTF-8 or sequence it does not know.  It
// behaves as xterm does: erases fill with the current background colour,
// line insert and delete move the cursor to the first column, no wrap,
// ESC 7 and ESC 8 save and restore the cursor with the colours.  A plain
// one refuses line insert and delete, the line-end erase and ESC 7/8.
class FakeTerminal {
 public:
  struct Cell {
    char32_t glyph = U' ';
    int fg = 39, bg = 49;  // SGR colour numbers; 39/49 the defaults
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  FakeTerminal(int columns, int rows, bool lean = true);

  // Returns the number of glyphs the bytes printed.
  int feed(const std::string& bytes);

  const Cell& at(int row, int column) const { return cells_[row * columns_ + column]; }
  // Row as UTF-8, trailing blanks removed.
  std::string text(int row) const;

  int cursorRow = 0, cursorColumn = 0;
  bool cursorVisible = true;
  int cursorStyle = 0;  // DECSCUSR parameter
  std::vector<std::string> errors;

 private:
  void put(char32_t c);
  void execute();
  void moveBy(int rows, int columns);
  Cell blank() const { return Cell{U' ', 39, bg_}; }

  int columns_, rows_;
  bool lean_;
  std::vector<Cell> cells_;
  int fg_ = 39, bg_ = 49;
  std::tuple<int, int, int, int> saved_{0, 0, 39, 49};
  enum class State { Ground, Escape, Csi } state_ = State::Ground;
  std::string sequence_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  int printed_ = 0;
};

}  // namespace terminal_tests
