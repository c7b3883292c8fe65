#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "host/terminal/viewport.h"
#include "platform/machine/video_bios.h"

namespace host::terminal {

// Turns the 80x25 text screen into terminal output: only the cells that
// changed since the last frame, each code page 437 byte as its glyph, the
// attribute byte as the 16 PC colours, then the cursor's position, shape
// and visibility.  No byte reaches the terminal that is not a glyph or one
// of the renderer's own escape sequences.  Pure: cells in, bytes out.
class ScreenRenderer {
 public:
  // cells: 25 rows of 80 (character, attribute) pairs.
  std::string render(const uint8_t* cells, const machine::CursorState& cursor, TerminalSize size);
  // The terminal's content is unknown: the next frame redraws everything.
  void invalidate() { valid_ = false; }

  // The text shown on a terminal too small for the screen.
  static std::string tooSmallMessage(TerminalSize size);

 private:
  void moveTo(std::string& out, int row, int column);
  void setAttribute(std::string& out, uint8_t attr);
  std::string renderTooSmall(TerminalSize size);

  bool valid_ = false;
  bool tooSmall_ = false;
  TerminalSize size_;
  std::array<uint16_t, kScreenRows * kScreenColumns> shown_{};  // by terminal row
  int attr_ = -1;                                               // the terminal's current colours, -1 unknown
  int row_ = -1, col_ = -1;                                     // where the terminal's cursor is, -1 unknown
  int cursorShape_ = -1;
  int cursorVisible_ = -1;
};

}  // namespace host::terminal
