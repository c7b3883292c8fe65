#include "host/shell/shell_renderer.h"

#include <algorithm>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"

namespace shell {

namespace {

constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kEraseLineEnd[] = "\x1b[K";
constexpr char kHome[] = "\x1b[H";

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

// Single, double (SGR 21, which xterm and most others read so) and curly.
constexpr const char* kUnderlines[] = {"", ";4", ";21", ";4:3"};

char32_t shownCharacter(char32_t ch) {
  return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) ? U' ' : ch;
}

}  // namespace

void ShellRenderer::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == col_) return;
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  row_ = row;
  col_ = column;
}

void ShellRenderer::setPen(std::string& out, const ShellCell& c) {
  Pen p{c.fg, c.bg, c.bold, c.italic, c.reverse, c.blink, c.strike, std::clamp(c.underline, 0, 3)};
  if (penKnown_ && p == pen_) return;
  out += "\x1b[0";
  if (p.bold) out += ";1";
  if (p.italic) out += ";3";
  out += kUnderlines[p.underline];
  if (p.blink) out += ";5";
  if (p.reverse) out += ";7";
  if (p.strike) out += ";9";
  appendColour(out, p.fg, true);
  appendColour(out, p.bg, false);
  out += 'm';
  pen_ = p;
  penKnown_ = true;
}

void ShellRenderer::writeWholeLine(std::string& out, const ShellCell* cells, int columns) {
  // Blanks in the default colours at the end are left to the erase.
  static const ShellCell kBlank;
  int end = columns;
  while (end > 0 && cells[end - 1] == kBlank) --end;
  for (int c = 0; c < end; ++c) {
    const ShellCell& cell = cells[c];
    if (cell.ch == 0) continue;
    setPen(out, cell);
    if (c + cell.width > shownColumns_) {
      out += ' ';  // a wide glyph the edge cuts
      continue;
    }
    charset::appendUtf8(out, shownCharacter(cell.ch));
    for (char32_t m : cell.combining) charset::appendUtf8(out, m);
    if (cell.width > 1) ++c;
  }
  // Written to the last column, the cursor stands on it: nothing to erase.
  if (end < columns) {
    setPen(out, ShellCell{});
    out += kEraseLineEnd;
  }
  row_ = col_ = -1;
}

// The lines that left the top are written from the top of the screen on,
// then the screen's rows: the terminal scrolls the first ones into its
// scrollback, exactly those, and shows the screen as it is now.
void ShellRenderer::writeHistory(std::string& out, const Emulator& e) {
  out += kHome;
  int columns = std::min(shownColumns_, e.scrolledOffColumns());
  for (int line = 0; line < e.scrolledOffLines(); ++line) {
    e.scrolledOffLine(line, columns, line_);
    writeWholeLine(out, line_.data(), columns);
    out += "\r\n";
  }
  for (int r = 0; r < rows_; ++r) {
    ShellCell* shown = &shown_[size_t(r * columns_)];
    e.rowCells(r, shown);
    writeWholeLine(out, shown, shownColumns_);
    if (r + 1 < rows_) out += "\r\n";
  }
}

std::string ShellRenderer::render(const Emulator& e, const ShellFrame& frame) {
  std::string out;
  int visible = std::clamp(frame.terminalColumns, 1, e.columns());
  bool full = shown_.empty() || rows_ != e.rows() || columns_ != e.columns() || shownColumns_ != visible ||
              windowRows_ != frame.windowRows || windowColumns_ != frame.windowColumns;
  if (full) {
    rows_ = e.rows();
    columns_ = e.columns();
    shownColumns_ = visible;
    windowRows_ = frame.windowRows;
    windowColumns_ = frame.windowColumns;
    shown_.assign(size_t(rows_ * columns_), ShellCell{});
    penKnown_ = false;
    row_ = col_ = -1;
    cursorVisible_ = -1;
  }
  bool window = frame.windowRows > 0 && frame.windowColumns > 0;
  // Scrolling the terminal by writing works only where it has the shell's rows.
  bool history = frame.writeHistory && !window && e.scrolledOffLines() > 0 && frame.terminalRows == e.rows() &&
                 frame.terminalColumns == e.columns();
  if (history) {
    writeHistory(out, e);
  } else {
    for (int r = 0; r < rows_; ++r) {
      if (!full && !e.rowChangedSince(r, shownVersion_)) continue;
      int from = window && r < frame.windowRows ? std::min(frame.windowColumns, shownColumns_) : 0;
      for (int c = from; c < shownColumns_; ++c) {
        ShellCell cell = e.cell(r, c);
        ShellCell& shown = shown_[size_t(r * columns_ + c)];
        if (!full && shown == cell) continue;
        shown = cell;
        if (cell.ch == 0) continue;  // the right half of a wide glyph, drawn with its left
        moveTo(out, r, c);
        setPen(out, cell);
        if (c + cell.width > shownColumns_) {
          out += ' ';  // a wide glyph the edge cuts
          col_ = -1;
          continue;
        }
        charset::appendUtf8(out, shownCharacter(cell.ch));
        for (char32_t m : cell.combining) charset::appendUtf8(out, m);
        col_ = c + cell.width < shownColumns_ ? c + cell.width : -1;
        // A wide glyph drawn again repaints its right half too.
        if (cell.width > 1 && c + 1 < columns_) shown_[size_t(r * columns_ + c + 1)] = e.cell(r, c + 1);
        if (cell.width > 1) ++c;
      }
    }
    // Whatever the terminal has beyond the shell's screen is blank.
    if (full) {
      for (int r = 0; r < frame.terminalRows; ++r) {
        if (r < rows_ && frame.terminalColumns <= columns_) continue;
        if (window && r < frame.windowRows && frame.windowColumns >= columns_) continue;
        moveTo(out, r, r < rows_ ? columns_ : (window && r < frame.windowRows ? frame.windowColumns : 0));
        setPen(out, ShellCell{});
        out += kEraseLineEnd;
      }
    }
  }
  shownVersion_ = e.version();
  if (window) return out;
  bool cursorShown = e.cursorVisible() && e.cursorColumn() < shownColumns_;
  if (cursorShown) moveTo(out, e.cursorRow(), e.cursorColumn());
  if (int(cursorShown) != cursorVisible_) {
    out += cursorShown ? kShowCursor : kHideCursor;
    cursorVisible_ = cursorShown;
  }
  return out;
}

}  // namespace shell
