#pragma once
#include <string>
#include <vector>

#include "host/shell/emulator.h"

namespace shell {

// Draws the shell's screen on the real terminal as the shell wrote it:
// UTF-8 text, its colours (indexed or RGB) and attributes, and its cursor.
// Only the cells that changed since the last frame are sent; control
// characters never reach the terminal.  Pure: emulator in, bytes out.
class ShellRenderer {
 public:
  // A terminal narrower than the shell's 80 columns shows the columns it
  // has, rather than wrapping rows into each other.
  std::string render(const Emulator& emulator, int terminalColumns = 80);
  // The terminal's content is unknown: the next frame redraws everything.
  void invalidate() { shown_.clear(); }

 private:
  struct Pen {
    int32_t fg = -1, bg = -1;
    bool bold = false, underline = false, italic = false, reverse = false, blink = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  void setPen(std::string& out, const ShellCell& c);
  void moveTo(std::string& out, int row, int column);

  std::vector<ShellCell> shown_;
  int rows_ = 0, columns_ = 0, shownColumns_ = 0;
  Pen pen_;
  bool penKnown_ = false;
  int row_ = -1, col_ = -1;
  int cursorVisible_ = -1;
};

}  // namespace shell
