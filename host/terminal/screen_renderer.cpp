#include "host/terminal/screen_renderer.h"

#include <algorithm>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "host/terminal/cursor_moves.h"
#include "host/terminal/row_shift.h"

namespace host::terminal {

namespace {

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey) to the ANSI colour number.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr char kResetColours[] = "\x1b[0m";
constexpr char kClearScreen[] = "\x1b[H\x1b[2J";
constexpr char kEraseLineEnd[] = "\x1b[K";
// Position and colours, saved and restored (DEC's own, as old as the VT100).
constexpr char kSaveCursor[] = "\x1b" "7";
constexpr char kRestoreCursor[] = "\x1b" "8";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kBlockCursor[] = "\x1b[2 q";
constexpr char kUnderlineCursor[] = "\x1b[4 q";
constexpr uint8_t kBlinkBit = 0x80, kBackgroundBits = 0x70;
constexpr uint8_t kLightGrey = 0x07;
// A scroll costs about as much as drawing two rows' worth of changes less.
constexpr int kRowsAScrollMustSave = 2;
// Unchanged cells rewritten rather than jumped over, at most.
constexpr int kMostCellsRewritten = 6;
// Erasing a row's end pays from this many changed blanks on.
constexpr int kFewestBlanksErased = 4;

enum Shape { kUnderline = 0, kBlock = 1 };

// One or two scan lines at the bottom read as an underline; more as a block.
int shapeOf(const machine::CursorState& c) {
  if (c.startLine > c.endLine) return kBlock;
  return c.endLine - c.startLine <= 1 ? kUnderline : kBlock;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// A cell as the terminal shows it: the blink bit is not shown, and a blank
// shows only its background.
uint32_t visible(uint8_t ch, uint8_t attr) {
  attr &= uint8_t(~kBlinkBit);
  if (charset::glyphOf(ch) == U' ') return uint32_t(' ') | uint32_t(attr & kBackgroundBits) << 8;
  return uint32_t(ch) | uint32_t(attr) << 8;
}

// What an erase leaves under the colours attr.
uint32_t erased(int attr) { return attr < 0 ? 0xFFFFFFFF : visible(' ', uint8_t(attr)); }

bool isBlank(uint32_t cell) { return (cell & 0xFF) == ' ' && (cell >> 8 & ~uint32_t(kBackgroundBits)) == 0; }

uint8_t characterOf(uint32_t cell) { return uint8_t(cell & 0xFF); }
uint8_t attributeOf(uint32_t cell) { return uint8_t(cell >> 8); }

uint64_t rowHash(const uint32_t* row) {
  uint64_t h = 1469598103934665603ull;
  for (int c = 0; c < kScreenColumns; ++c) h = (h ^ row[c]) * 1099511628211ull;
  return h;
}

}  // namespace

void ScreenRenderer::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == col_) return;
  std::string move = cursorMove(row_, col_, row, column);
  // Forward a little along the row: writing the cells again may be shorter.
  if (row == row_ && col_ >= 0 && column > col_ && column - col_ <= kMostCellsRewritten && attr_ >= 0) {
    std::string again;
    for (int c = col_; c < column; ++c) {
      uint32_t cell = shown_[size_t(row * kScreenColumns + c)];
      if (cell == kUnknown || (isBlank(cell) ? erased(attr_) != cell : attributeOf(cell) != attr_)) {
        again.clear();
        break;
      }
      charset::appendUtf8(again, charset::glyphOf(characterOf(cell)));
    }
    if (!again.empty() && again.size() < move.size()) move = again;
  }
  out += move;
  row_ = row;
  col_ = column;
}

void ScreenRenderer::setAttribute(std::string& out, uint8_t attr) {
  attr &= uint8_t(~kBlinkBit);
  if (attr == attr_) return;
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  bool sameFg = attr_ >= 0 && (attr_ & 0x0F) == fg;
  bool sameBg = attr_ >= 0 && ((attr_ >> 4) & 0x07) == bg;
  out += "\x1b[";
  if (!sameFg) appendNumber(out, (fg & 8 ? 90 : 30) + kAnsiColour[fg & 7]);
  if (!sameFg && !sameBg) out += ';';
  if (!sameBg) appendNumber(out, 40 + kAnsiColour[bg]);
  out += 'm';
  attr_ = attr;
}

std::string ScreenRenderer::tooSmallMessage(TerminalSize size) {
  return "Veldrix needs a terminal of at least " + std::to_string(kScreenColumns) + " x " +
         std::to_string(kMinimumRows) + "; this one is " + std::to_string(size.columns) + " x " +
         std::to_string(size.rows) + ".";
}

std::string ScreenRenderer::renderTooSmall(TerminalSize size) {
  std::string out = std::string(kResetColours) + kClearScreen;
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

// Clears the terminal.  When the screen covers it exactly and erasing
// keeps the colour, the clear is made in the commonest blank's colours and
// those blanks are never written.
void ScreenRenderer::clear(std::string& out, const std::vector<uint32_t>& wanted, bool exact) {
  out += kResetColours;
  attr_ = -1;
  std::fill(shown_.begin(), shown_.end(), kUnknown);
  if (exact && abilities_.backgroundColourErase) {
    int count[8] = {};
    for (uint32_t cell : wanted)
      if (isBlank(cell)) ++count[attributeOf(cell) >> 4 & 7];
    int bg = int(std::max_element(count, count + 8) - count);
    setAttribute(out, uint8_t(bg << 4 | kLightGrey));
    std::fill(shown_.begin(), shown_.end(), erased(attr_));
  }
  out += kClearScreen;
  row_ = col_ = 0;
}

// Rows that moved up or down together are scrolled with line delete and
// insert; the last terminal row (the status row) stays where it is.
void ScreenRenderer::scrollRows(std::string& out, const std::vector<uint32_t>& wanted, int rowCount, bool exact) {
  int last = rowCount - 2;
  if (last < 1) return;
  std::vector<uint64_t> before(static_cast<size_t>(rowCount)), after(static_cast<size_t>(rowCount));
  int changed = 0;
  for (int t = 0; t <= last; ++t) {
    before[size_t(t)] = rowHash(&shown_[size_t(t * kScreenColumns)]);
    after[size_t(t)] = rowHash(&wanted[size_t(t * kScreenColumns)]);
    changed += before[size_t(t)] != after[size_t(t)];
  }
  if (changed < kRowsAScrollMustSave) return;
  int k = bestRowShift(before, after, 0, last, kRowsAScrollMustSave);
  if (k == 0) return;
  int n = k > 0 ? k : -k;
  // The rows coming in are erased in the background their end wants;
  // without the colours kept by an erase, they are written whole.
  if (exact && abilities_.backgroundColourErase) {
    int incoming = k > 0 ? last : 0;
    setAttribute(out, blankAttribute(wanted[size_t(incoming * kScreenColumns + kScreenColumns - 1)]));
  } else if (attr_ != -1) {
    out += kResetColours;
    attr_ = -1;
  }
  std::string count = n == 1 ? "" : std::to_string(n);
  // Delete where rows leave, insert where the new ones come, so that the
  // rows below the window end where they were.
  int deleteAt = k > 0 ? 0 : last + 1 - n;
  int insertAt = k > 0 ? last + 1 - n : 0;
  moveTo(out, deleteAt, 0);
  out += "\x1b[" + count + "M";
  col_ = -1;  // terminals differ on where the column goes
  moveTo(out, insertAt, 0);
  out += "\x1b[" + count + "L";
  col_ = -1;
  std::vector<uint32_t> moved(shown_.begin(), shown_.begin() + (last + 1) * kScreenColumns);
  for (int t = 0; t <= last; ++t) {
    int from = t + k;
    uint32_t* row = &shown_[size_t(t * kScreenColumns)];
    if (from >= 0 && from <= last)
      std::copy_n(&moved[size_t(from * kScreenColumns)], kScreenColumns, row);
    else
      std::fill_n(row, kScreenColumns, exact && abilities_.backgroundColourErase ? erased(attr_) : kUnknown);
  }
}

// Colours for a blank: its background, and whatever foreground is set.
uint8_t ScreenRenderer::blankAttribute(uint32_t cell) const {
  if (!isBlank(cell)) return attributeOf(cell);
  return uint8_t((attr_ >= 0 ? attr_ & 0x0F : kLightGrey) | attributeOf(cell));
}

void ScreenRenderer::drawRow(std::string& out, const std::vector<uint32_t>& wanted, int t, bool exact) {
  const uint32_t* want = &wanted[size_t(t * kScreenColumns)];
  uint32_t* shown = &shown_[size_t(t * kScreenColumns)];
  // Where the row's blank end starts, and how many of its cells changed.
  int blankFrom = kScreenColumns;
  while (blankFrom > 0 && isBlank(want[blankFrom - 1]) && want[blankFrom - 1] == want[kScreenColumns - 1])
    --blankFrom;
  int changedBlanks = 0;
  for (int c = blankFrom; c < kScreenColumns; ++c) changedBlanks += shown[c] != want[c];
  bool erase = exact && abilities_.backgroundColourErase && changedBlanks >= kFewestBlanksErased;
  int end = erase ? blankFrom : kScreenColumns;
  for (int c = 0; c < end; ++c) {
    if (shown[c] == want[c]) continue;
    moveTo(out, t, c);
    setAttribute(out, isBlank(want[c]) ? blankAttribute(want[c]) : attributeOf(want[c]));
    charset::appendUtf8(out, charset::glyphOf(characterOf(want[c])));
    shown[c] = want[c];
    // Past the last column the terminal's cursor waits to wrap: unknown.
    col_ = c + 1 < kScreenColumns ? c + 1 : -1;
  }
  if (erase) {
    int c = blankFrom;
    while (shown[c] == want[c]) ++c;
    moveTo(out, t, c);
    setAttribute(out, blankAttribute(want[c]));
    out += kEraseLineEnd;
    std::fill(shown + c, shown + kScreenColumns, want[c]);
  }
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

  Viewport view = viewportFor(size, cursor.row);
  std::vector<uint32_t> wanted(shown_.size(), kUnknown);
  for (int t = 0; t < view.rowCount; ++t) {
    const uint8_t* row = cells + view.screenRow[t] * kScreenColumns * 2;
    for (int c = 0; c < kScreenColumns; ++c)
      wanted[size_t(t * kScreenColumns + c)] = visible(row[c * 2], row[c * 2 + 1]);
  }
  // Erases reach the terminal's edges: colours in them only when the
  // screen covers the terminal.
  bool exact = size.columns == kScreenColumns && size.rows <= kScreenRows;

  std::string out;
  if (penUnknown_) {
    out += kResetColours;
    attr_ = -1;
    penUnknown_ = false;
  }
  bool full = !valid_ || tooSmall_ || size != size_;
  if (full) {
    clear(out, wanted, exact);
    cursorShape_ = cursorVisible_ = -1;
  } else if (abilities_.insertDeleteLines) {
    scrollRows(out, wanted, view.rowCount, exact);
  }
  int cursorRow = view.terminalRowOf(cursor.row);
  bool visible = cursor.visible && cursorRow >= 0;
  int statusRow = view.rowCount - 1;
  for (int t = 0; t < statusRow; ++t) drawRow(out, wanted, t, exact);
  // A visit to the status row from a cursor elsewhere: the cursor goes to
  // its place first, is saved with the colours, and comes back by the
  // short restore, colours and all.
  bool statusChanges = !std::equal(wanted.begin() + statusRow * kScreenColumns,
                                   wanted.begin() + (statusRow + 1) * kScreenColumns,
                                   shown_.begin() + statusRow * kScreenColumns);
  if (statusChanges && abilities_.insertDeleteLines && visible && cursorRow != statusRow && attr_ >= 0) {
    moveTo(out, cursorRow, cursor.column);
    int row = row_, column = col_, attr = attr_;
    out += kSaveCursor;
    drawRow(out, wanted, statusRow, exact);
    out += kRestoreCursor;
    row_ = row;
    col_ = column;
    attr_ = attr;
  } else {
    drawRow(out, wanted, statusRow, exact);
  }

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
