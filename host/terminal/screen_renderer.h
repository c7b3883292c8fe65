#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/viewport.h"
#include "pc/bios/video_bios.h"

namespace host::terminal {

// What the renderer may ask of the terminal beyond cursor moves, colours
// and glyphs.
struct TerminalAbilities {
  // Line insert and delete (CSI L, CSI M): rows that moved are scrolled.
  bool insertDeleteLines = true;
  // Erasing fills with the current background colour (terminfo's bce):
  // blanks after a clear or at a row's end are erased, not written.
  bool backgroundColourErase = true;
};

// Turns the 80x25 text screen into terminal output: only the cells that
// changed since the last frame, each code page 437 byte as its glyph, the
// attribute byte as the 16 PC colours, then the cursor's position, shape
// and visibility.  Lean where the terminal allows: rows that moved are
// scrolled, blank row ends erased, the cursor taken by its shortest move
// (or by writing the few cells it passes again).  No byte reaches the
// terminal that is not a glyph or one of the renderer's own escape
// sequences.  Pure: cells in, bytes out.
class ScreenRenderer {
 public:
  explicit ScreenRenderer(TerminalAbilities abilities = {}) : abilities_(abilities) {}

  // cells: 25 rows of 80 (character, attribute) pairs.
  std::string render(const uint8_t* cells, const machine::CursorState& cursor, TerminalSize size);
  // The terminal's content is unknown: the next frame redraws everything.
  void invalidate() {
    valid_ = false;
    tooSmall_ = false;
  }
  // The next frame at this size clears the terminal and draws it anew.
  bool redrawsAll(TerminalSize size) const { return !valid_ || tooSmall_ || size != size_ || !fitsScreen(size); }
  // Someone else moved the cursor or set the colours since the last frame.
  void forgetCursorAndPen() {
    row_ = col_ = -1;
    penUnknown_ = true;
  }

  // The text shown on a terminal too small for the screen.
  static std::string tooSmallMessage(TerminalSize size);

 private:
  static constexpr uint32_t kUnknown = 0xFFFFFFFF;

  void moveTo(std::string& out, int row, int column);
  void setAttribute(std::string& out, uint8_t attr);
  void clear(std::string& out, const std::vector<uint32_t>& wanted, bool exact);
  void scrollRows(std::string& out, const std::vector<uint32_t>& wanted, int rowCount, bool exact);
  uint8_t blankAttribute(uint32_t cell) const;
  void drawRow(std::string& out, const std::vector<uint32_t>& wanted, int row, bool exact);
  std::string renderTooSmall(TerminalSize size);

  TerminalAbilities abilities_;
  bool valid_ = false;
  bool tooSmall_ = false;
  TerminalSize size_;
  std::vector<uint32_t> shown_ = std::vector<uint32_t>(kScreenRows * kScreenColumns, kUnknown);  // by terminal row
  int attr_ = -1;          // the terminal's current colours, -1 unknown
  int row_ = -1, col_ = -1;  // where the terminal's cursor is, -1 unknown
  int cursorShape_ = -1;
  bool penUnknown_ = false;
  int cursorVisible_ = -1;
};

}  // namespace host::terminal
