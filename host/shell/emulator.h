#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct VTerm;

namespace shell {

// One cell of the shell's screen as the emulator keeps it.
struct ShellCell {
  char32_t ch = U' ';         // first code point; 0 for the right half of a wide glyph
  std::u32string combining;   // marks that follow it
  int width = 1;
  // Colours: -1 the terminal's default, 0-255 indexed, or 0x1000000 | RGB.
  int32_t fg = -1, bg = -1;
  bool bold = false, underline = false, italic = false, reverse = false, blink = false;
  friend bool operator==(const ShellCell&, const ShellCell&) = default;
};

constexpr int32_t kRgbColour = 0x1000000;

class ScreenGrid;

// The terminal emulator the shell writes to: libvterm's parser and state
// machine draw into a screen grid of our own (scrolling in constant
// time), and libvterm turns keys into the bytes its modes call for (application cursor
// keys, keypad mode, bracketed paste).  Bytes it answers with (replies to
// queries, key sequences) collect in pendingOutput() for the pty.
class Emulator {
 public:
  Emulator(int rows, int columns);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void write(std::string_view shellOutput);
  void resize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  ShellCell cell(int row, int column) const;
  // The row's text as UTF-8, trailing blanks dropped.
  std::string rowText(int row) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Set by any change of cells or cursor since the last takeChanged().
  bool takeChanged();
  // The shell rang the bell since the last call.
  bool takeBell();

  // A PC key (character, scan code) as the shell expects it.  fromKeypad
  // says the key came from the numeric keypad (keypad mode applies).
  void key(uint8_t character, uint8_t scan, bool fromKeypad = false);
  // Text typed or pasted that the PC's keys cannot carry.
  void text(std::u32string_view text);
  void paste(std::u32string_view text);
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
