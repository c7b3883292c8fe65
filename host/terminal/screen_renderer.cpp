#include "host/terminal/screen_renderer.h"

#include "host/terminal/cp437.h"

namespace host::terminal {

namespace {

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey) to the ANSI colour number.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr char kClear[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kBlockCursor[] = "\x1b[2 q";
constexpr char kUnderlineCursor[] = "\x1b[4 q";

enum Shape { kUnderline = 0, kBlock = 1 };

// One or two scan lines at the bottom read as an underline; more as a block.
int shapeOf(const machine::CursorState& c) {
  if (c.startLine > c.endLine) return kBlock;
  return c.endLine - c.startLine <= 1 ? kUnderline : kBlock;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

void ScreenRenderer::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == col_) return;
  out += "\x1b[";
  appendNumber(out, row + 1);
  out += ';';
  appendNumber(out, column + 1);
  out += 'H';
  row_ = row;
  col_ = column;
}

void ScreenRenderer::setAttribute(std::string& out, uint8_t attr) {
  if (attr == attr_) return;
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;  // bit 7 (blink) is not shown
  out += "\x1b[";
  appendNumber(out, (fg & 8 ? 90 : 30) + kAnsiColour[fg & 7]);
  out += ';';
  appendNumber(out, 40 + kAnsiColour[bg]);
  out += 'm';
  attr_ = attr;
}

std::string ScreenRenderer::tooSmallMessage(TerminalSize size) {
  return "Veldrix needs a terminal of at least " + std::to_string(kScreenColumns) + " x " +
         std::to_string(kMinimumRows) + "; this one is " + std::to_string(size.columns) + " x " +
         std::to_string(size.rows) + ".";
}

std::string ScreenRenderer::renderTooSmall(TerminalSize size) {
  std::string out = kClear;
  out += kHideCursor;
  // Broken at blanks to the terminal's width, so nothing relies on wrapping.
  std::string text = tooSmallMessage(size);
  int width = size.columns > 0 ? size.columns : 1;
  int line = 0;
  size_t pos = 0;
  while (pos < text.size() && (size.rows <= 0 || line < size.rows)) {
    size_t end = pos + size_t(width);
    if (end < text.size()) {
      size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > pos) end = blank;
    } else {
      end = text.size();
    }
    out += "\x1b[";
    appendNumber(out, line + 1);
    out += ";1H";
    out.append(text, pos, end - pos);
    pos = end;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    ++line;
  }
  return out;
}

std::string ScreenRenderer::render(const uint8_t* cells, const machine::CursorState& cursor,
                                   TerminalSize size) {
  if (!fitsScreen(size)) {
    std::string out;
    if (!tooSmall_ || size != size_) out = renderTooSmall(size);
    tooSmall_ = true;
    valid_ = false;
    size_ = size;
    return out;
  }

  std::string out;
  bool full = !valid_ || tooSmall_ || size != size_;
  if (full) {
    out += kClear;
    attr_ = -1;
    row_ = col_ = -1;
    cursorShape_ = cursorVisible_ = -1;
  }
  Viewport view = viewportFor(size, cursor.row);
  for (int t = 0; t < view.rowCount; ++t) {
    const uint8_t* row = cells + view.screenRow[t] * kScreenColumns * 2;
    for (int c = 0; c < kScreenColumns; ++c) {
      uint16_t cell = uint16_t(row[c * 2] | (row[c * 2 + 1] << 8));
      uint16_t& shown = shown_[t * kScreenColumns + c];
      if (!full && shown == cell) continue;
      moveTo(out, t, c);
      setAttribute(out, row[c * 2 + 1]);
      appendUtf8(out, glyphOf(row[c * 2]));
      shown = cell;
      // Past the last column the terminal's cursor waits to wrap: unknown.
      col_ = c + 1 < kScreenColumns ? c + 1 : -1;
    }
  }

  int cursorRow = view.terminalRowOf(cursor.row);
  bool visible = cursor.visible && cursorRow >= 0;
  if (visible) moveTo(out, cursorRow, cursor.column);
  if (int(visible) != cursorVisible_) {
    out += visible ? kShowCursor : kHideCursor;
    cursorVisible_ = visible;
  }
  int shape = shapeOf(cursor);
  if (shape != cursorShape_) {
    out += shape == kBlock ? kBlockCursor : kUnderlineCursor;
    cursorShape_ = shape;
  }

  valid_ = true;
  tooSmall_ = false;
  size_ = size;
  return out;
}

}  // namespace host::terminal
