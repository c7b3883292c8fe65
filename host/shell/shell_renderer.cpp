#include "host/shell/shell_renderer.h"

#include <algorithm>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"

namespace shell {

namespace {

constexpr char kClear[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";

void appendColour(std::string& out, int32_t colour, bool foreground) {
  if (colour < 0) {
    out += foreground ? ";39" : ";49";
  } else if (colour & kRgbColour) {
    out += foreground ? ";38;2;" : ";48;2;";
    out += std::to_string((colour >> 16) & 0xFF) + ';' + std::to_string((colour >> 8) & 0xFF) + ';' +
           std::to_string(colour & 0xFF);
  } else if (colour < 8) {
    out += ';' + std::to_string((foreground ? 30 : 40) + colour);
  } else if (colour < 16) {
    out += ';' + std::to_string((foreground ? 90 : 100) + colour - 8);
  } else {
    out += (foreground ? ";38;5;" : ";48;5;") + std::to_string(colour);
  }
}

}  // namespace

void ShellRenderer::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == col_) return;
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  row_ = row;
  col_ = column;
}

void ShellRenderer::setPen(std::string& out, const ShellCell& c) {
  Pen p{c.fg, c.bg, c.bold, c.underline, c.italic, c.reverse, c.blink};
  if (penKnown_ && p == pen_) return;
  out += "\x1b[0";
  if (p.bold) out += ";1";
  if (p.italic) out += ";3";
  if (p.underline) out += ";4";
  if (p.blink) out += ";5";
  if (p.reverse) out += ";7";
  appendColour(out, p.fg, true);
  appendColour(out, p.bg, false);
  out += 'm';
  pen_ = p;
  penKnown_ = true;
}

std::string ShellRenderer::render(const Emulator& e, int terminalColumns) {
  std::string out;
  int visible = std::clamp(terminalColumns, 1, e.columns());
  bool full = shown_.empty() || rows_ != e.rows() || columns_ != e.columns() || shownColumns_ != visible;
  if (full) {
    out += kClear;
    rows_ = e.rows();
    columns_ = e.columns();
    shownColumns_ = visible;
    shown_.assign(size_t(rows_ * columns_), ShellCell{});
    penKnown_ = false;
    row_ = col_ = -1;
    cursorVisible_ = -1;
  }
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < shownColumns_; ++c) {
      ShellCell cell = e.cell(r, c);
      ShellCell& shown = shown_[size_t(r * columns_ + c)];
      if (!full && shown == cell) continue;
      shown = cell;
      if (cell.ch == 0) continue;  // the right half of a wide glyph, drawn with its left
      if (c + cell.width > shownColumns_) continue;  // a wide glyph cut by the edge
      moveTo(out, r, c);
      setPen(out, cell);
      char32_t ch = cell.ch < 0x20 || cell.ch == 0x7F || (cell.ch >= 0x80 && cell.ch < 0xA0) ? U' ' : cell.ch;
      charset::appendUtf8(out, ch);
      for (char32_t m : cell.combining) charset::appendUtf8(out, m);
      col_ = c + cell.width < shownColumns_ ? c + cell.width : -1;
      // A wide glyph drawn again repaints its right half too.
      if (cell.width > 1 && c + 1 < columns_) shown_[size_t(r * columns_ + c + 1)] = e.cell(r, c + 1);
      if (cell.width > 1) ++c;
    }
  }
  bool cursorShown = e.cursorVisible() && e.cursorColumn() < shownColumns_;
  if (cursorShown) moveTo(out, e.cursorRow(), e.cursorColumn());
  if (int(cursorShown) != cursorVisible_) {
    out += cursorShown ? kShowCursor : kHideCursor;
    cursorVisible_ = cursorShown;
  }
  return out;
}

}  // namespace shell
