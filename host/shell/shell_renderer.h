#pragma once
#include <string>
#include <vector>

#include "host/shell/emulator.h"

namespace shell {

// How a frame of the shell's screen is drawn.
struct ShellFrame {
  // The real terminal's size; a terminal narrower than the shell shows the
  // columns it has rather than wrapping rows into each other.
  int terminalRows = 25, terminalColumns = 80;
  // Write the lines that scrolled off the shell's screen first, so that
  // they scroll on into the terminal's own scrollback (the main screen).
  bool writeHistory = false;
  // Cells at the top left left alone: the program's window over the shell
  // (0 x 0: none).  With a window the cursor is the window's.
  int windowRows = 0, windowColumns = 0;
};

// Draws the shell's screen on the real terminal as the shell wrote it:
// UTF-8 text, its colours (indexed or RGB) and attributes, and its cursor.
// Only the cells that changed since the last frame are sent; control
// characters never reach the terminal.  A full frame writes every row
// over what was there, never clearing the screen (some terminals push a
// cleared screen into their scrollback).  Pure: emulator in, bytes out.
class ShellRenderer {
 public:
  std::string render(const Emulator& emulator, const ShellFrame& frame);
  std::string render(const Emulator& emulator, int terminalColumns = 80) {
    ShellFrame f;
    f.terminalRows = emulator.rows();
    f.terminalColumns = terminalColumns;
    return render(emulator, f);
  }
  // The terminal's content is unknown: the next frame redraws everything.
  void invalidate() { shown_.clear(); }
  // Someone else moved the cursor or set the colours since the last frame.
  void forgetCursorAndPen() {
    penKnown_ = false;
    row_ = col_ = -1;
  }

 private:
  struct Pen {
    int32_t fg = -1, bg = -1;
    bool bold = false, italic = false, reverse = false, blink = false, strike = false;
    int underline = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  void setPen(std::string& out, const ShellCell& c);
  void moveTo(std::string& out, int row, int column);
  // One line of cells from column 0, then the rest of the terminal's row
  // erased; the cursor is left unknown.
  void writeWholeLine(std::string& out, const ShellCell* cells, int columns);
  void writeHistory(std::string& out, const Emulator& e);

  std::vector<ShellCell> shown_;
  // The screen as shown_ has it: rows unchanged since need no look.
  ScreenVersion shownVersion_;
  std::vector<ShellCell> line_;  // a scrolled-off line being written
  int rows_ = 0, columns_ = 0, shownColumns_ = 0, windowRows_ = -1, windowColumns_ = -1;
  Pen pen_;
  bool penKnown_ = false;
  int row_ = -1, col_ = -1;
  int cursorVisible_ = -1;
};

}  // namespace shell
