#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;

namespace shell {

// One cell of the shell's screen as the emulator keeps it.
struct ShellCell {
  char32_t ch = U' ';         // first code point; 0 for the right half of a wide glyph
  std::u32string combining;   // marks that follow it
  int width = 1;
  // Colours: -1 the terminal's default, 0-255 indexed, or 0x1000000 | RGB.
  int32_t fg = -1, bg = -1;
  bool bold = false, italic = false, reverse = false, blink = false, strike = false;
  int underline = 0;  // 1 single, 2 double, 3 curly
  friend bool operator==(const ShellCell&, const ShellCell&) = default;
};

constexpr int32_t kRgbColour = 0x1000000;

// How far a copy of the screen is current: which screen (a resize makes
// it another), and how many changes of it the copy has seen.
struct ScreenVersion {
  uint64_t screen = 0, changes = 0;
};

class ScreenGrid;

// The terminal emulator the shell writes to: libvterm's parser and state
// machine draw into a screen grid of our own (scrolling in constant
// time), and libvterm turns the keys the program types into the bytes its
// modes call for (application cursor keys, keypad mode).  Bytes it answers
// with (replies to queries, key sequences) collect in takeOutput() for the
// pty.  The lines that scroll off the top of its main screen are kept, the
// last kKeptLines of them, until the renderer has written them.
class Emulator {
 public:
  static constexpr int kKeptLines = 2000;

  Emulator(int rows, int columns);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void write(std::string_view shellOutput);
  void resize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  ShellCell cell(int row, int column) const;
  ScreenVersion version() const;
  // Whether the row may read otherwise than it did at since; always for a
  // version of another screen.
  bool rowChangedSince(int row, const ScreenVersion& since) const;
  // The row's cells at once (as cell() gives them), into out[0, columns()).
  void rowCells(int row, ShellCell* out) const;
  // The row's text as UTF-8, trailing blanks dropped.
  std::string rowText(int row) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  // The shell's program is on the alternate screen.
  bool altScreen() const;

  // Lines scrolled off the top since the last forgetScrolledOff(), oldest
  // first; a resize forgets them (the terminal keeps its own).
  int scrolledOffLines() const;
  ShellCell scrolledOffCell(int line, int column) const;
  // The line's first columns cells at once (as scrolledOffCell gives them).
  void scrolledOffLine(int line, int columns, std::vector<ShellCell>& out) const;
  int scrolledOffColumns() const;
  void forgetScrolledOff();
  // Set by any change of cells or cursor since the last takeChanged().
  bool takeChanged();
  // The shell rang the bell since the last call.
  bool takeBell();

  // A PC key (character, scan code) as the shell expects it.  fromKeypad
  // says the key came from the numeric keypad (keypad mode applies).
  void key(uint8_t character, uint8_t scan, bool fromKeypad = false);
  // Bytes waiting for the pty; taken once.
  std::string takeOutput();

 private:
  VTerm* vt_;
  std::unique_ptr<ScreenGrid> grid_;
  int rows_, columns_;
  int cursorRow_ = 0, cursorColumn_ = 0;
  bool cursorVisible_ = true;
  bool changed_ = true;
  bool bell_ = false;
  std::string output_;

  friend struct EmulatorCallbacks;
};

}  // namespace shell
