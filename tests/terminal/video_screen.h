#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fake_terminal.h"
#include "charset/pc_glyphs.h"
#include "pc/bios/video_bios.h"

namespace terminal_tests {

// A text screen as video memory holds it (character, attribute) with its
// cursor, for feeding the renderer and reading the result back.
struct VideoScreen {
  static constexpr int kCols = 80, kRows = 25;

  std::array<uint8_t, kRows * kCols * 2> cells{};
  machine::CursorState cursor;
  uint8_t fill;  // the attribute of the blank screen and of written text

  explicit VideoScreen(uint8_t blankFill) : fill(blankFill) {
    for (int i = 0; i < kRows * kCols; ++i) set(i / kCols, i % kCols, ' ', fill);
    cursor.startLine = cursor.endLine = 7;
  }
  void set(int row, int col, uint8_t ch, uint8_t attr) {
    cells[(row * kCols + col) * 2] = ch;
    cells[(row * kCols + col) * 2 + 1] = attr;
  }
  void write(int row, int col, const std::string& s) { write(row, col, s, fill); }
  void write(int row, int col, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size() && col + int(i) < kCols; ++i) set(row, col + int(i), uint8_t(s[i]), attr);
  }
  uint8_t ch(int row, int col) const { return cells[(row * kCols + col) * 2]; }
  uint8_t attr(int row, int col) const { return cells[(row * kCols + col) * 2 + 1]; }
};

// SGR numbers a PC attribute must show as: PC blue is ANSI 4, PC red ANSI 1.
inline int expectedFg(uint8_t attr) {
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int fg = attr & 0x0F;
  return (fg & 8 ? 90 : 30) + ansi[fg & 7];
}
inline int expectedBg(uint8_t attr) {
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return 40 + ansi[(attr >> 4) & 7];
}

// Where terminal and screen first differ ("" when the terminal shows it
// exactly, glyphs and colours), with terminal row t showing screen row
// rows[t].  A blank shows only its background, so its foreground colour
// is no matter.
inline std::string difference(const FakeTerminal& t, const VideoScreen& s, const std::vector<int>& rows) {
  for (size_t tr = 0; tr < rows.size(); ++tr)
    for (int c = 0; c < VideoScreen::kCols; ++c) {
      const auto& cell = t.at(int(tr), c);
      int r = rows[tr];
      bool same = uint32_t(cell.glyph) == uint32_t(charset::glyphOf(s.ch(r, c))) &&
                  (cell.glyph == U' ' || cell.fg == expectedFg(s.attr(r, c))) && cell.bg == expectedBg(s.attr(r, c));
      if (!same) return "screen row " + std::to_string(r) + " column " + std::to_string(c);
    }
  return "";
}

}  // namespace terminal_tests
