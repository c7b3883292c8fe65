/*
 * Draws what libvterm's state layer reports into two buffers of cells, main and alternate. Static
 * callbacks recover the grid from the user pointer and call its methods, which write through
 * buffer_, the buffer now shown. Full-width scrolls rotate the row map; other moves copy cells.
 * Rows leaving the top of the main screen enter a ring of row numbers that shares primary_.cells
 * with the screen, so a row of cells is either mapped, kept or spare. Changes set changed_ and
 * stamp their rows, and a resize rebuilds both buffers under a new identity.
 */
#include "host/shell/screen_grid.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace shell {

// A friend of ScreenGrid, so that plain function pointers can reach its private methods. What goes
// on to forward_ is given user_, not the grid; a missing cursor or bell handler answers 0.
struct GridCallbacks {
  static ScreenGrid& grid(void* user) { return *static_cast<ScreenGrid*>(user); }
  static int putGlyph(VTermGlyphInfo* info, VTermPos pos, void* user) { return grid(user).putGlyph(info, pos); }
  static int moveCursor(VTermPos pos, VTermPos old, int visible, void* user) {
    ScreenGrid& g = grid(user);
    return g.forward_->movecursor ? g.forward_->movecursor(pos, old, visible, g.user_) : 0;
  }
  static int scrollRect(VTermRect rect, int downward, int rightward, void* user) {
    return grid(user).scrollRect(rect, downward, rightward);
  }
  static int moveRect(VTermRect dest, VTermRect src, void* user) { return grid(user).moveRect(dest, src); }
  static int erase(VTermRect rect, int selective, void* user) { return grid(user).erase(rect, selective); }
  static int setPenAttr(VTermAttr attr, VTermValue* val, void* user) { return grid(user).setPenAttr(attr, val); }
  static int setTermProp(VTermProp prop, VTermValue* val, void* user) { return grid(user).setTermProp(prop, val); }
  static int bell(void* user) {
    ScreenGrid& g = grid(user);
    return g.forward_->bell ? g.forward_->bell(g.user_) : 0;
  }
  static int resize(int rows, int columns, VTermPos* delta, void* user) {
    return grid(user).resize(rows, columns, delta);
  }
  static int setLineInfo(int row, const VTermLineInfo* newInfo, const VTermLineInfo* oldInfo, void* user) {
    return grid(user).setLineInfo(row, newInfo, oldInfo);
  }
};

namespace {

// Filled by position: the order must stay that of the fields of VTermStateCallbacks.
const VTermStateCallbacks kGridCallbacks = {
    &GridCallbacks::putGlyph,   &GridCallbacks::moveCursor, &GridCallbacks::scrollRect,
    &GridCallbacks::moveRect,   &GridCallbacks::erase,      nullptr /* initpen */,
    &GridCallbacks::setPenAttr, &GridCallbacks::setTermProp, &GridCallbacks::bell,
    &GridCallbacks::resize,     &GridCallbacks::setLineInfo,
};

// Never reused: a version kept of one grid never passes for another's.
uint64_t newIdentity() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

ScreenGrid::ScreenGrid(VTermState* state, int rows, int columns, const VTermStateCallbacks* forward, void* user)
    : state_(state), forward_(forward), user_(user), rows_(rows), columns_(columns), stateRows_(rows),
      identity_(newIdentity()), rowStamps_(size_t(rows), 0) {
  reshape(primary_, rows, columns);
  reshape(alt_, rows, columns);
}

// The whole range shares one new count. Rows outside the screen are skipped, so callers may pass a
// rectangle unclipped.
void ScreenGrid::touchRows(int from, int to) {
  ++changeCount_;
  for (int r = std::max(from, 0); r < to && r < rows_; ++r) rowStamps_[size_t(r)] = changeCount_;
}

void ScreenGrid::attach() { vterm_state_set_callbacks(state_, &kGridCallbacks, this); }

void ScreenGrid::keepScrolledOff(int lines) {
  forgetScrolledOff();
  scrolled_.assign(size_t(lines), 0);
}

void ScreenGrid::forgetScrolledOff() {
  for (int i = 0; i < scrolledCount_; ++i)
    spareRows_.push_back(scrolled_[(scrolledOldest_ + size_t(i)) % scrolled_.size()]);
  scrolledOldest_ = 0;
  scrolledCount_ = 0;
}

// Tries freed rows, then the oldest kept row once the ring is full, then growth. The caller must
// put the row into the map or the ring, or it is lost until the next resize. Growth may move
// primary_.cells, so pointers into it do not outlive this call.
int ScreenGrid::spareRow() {
  if (!spareRows_.empty()) {
    int row = spareRows_.back();
    spareRows_.pop_back();
    return row;
  }
  if (scrolledCount_ == int(scrolled_.size())) {
    // Full: the oldest kept row is given up.
    int row = scrolled_[scrolledOldest_];
    scrolledOldest_ = (scrolledOldest_ + 1) % scrolled_.size();
    --scrolledCount_;
    return row;
  }
  // Grown a row at a time, as lines scroll off: a shell that scrolls
  // little costs little.
  int row = int(primary_.cells.size() / size_t(columns_));
  primary_.cells.resize(primary_.cells.size() + size_t(columns_));
  return row;
}

void ScreenGrid::scrollOff(int row) {
  if (scrolled_.empty()) return;
  // Asked for before the ring is written, since a full ring gives up its oldest slot here. In a
  // ring of 3 with oldest 2 and count 2, the leaving row then goes to slot (2 + 2) % 3 = 1.
  int spare = spareRow();
  int leaving = primary_.rowMap[size_t(row)];
  scrolled_[(scrolledOldest_ + size_t(scrolledCount_)) % scrolled_.size()] = leaving;
  ++scrolledCount_;
  // The spare still holds old cells; scrollRect() rotates it to the bottom and erases it.
  primary_.rowMap[size_t(row)] = spare;
}

void ScreenGrid::copyOff(int row) {
  if (scrolled_.empty()) return;
  int spare = spareRow();
  // Taken only after spareRow(), which may have reallocated the cells.
  const Cell* from = &primary_.cells[size_t(primary_.rowMap[size_t(row)]) * size_t(columns_)];
  std::copy(from, from + columns_, &primary_.cells[size_t(spare) * size_t(columns_)]);
  scrolled_[(scrolledOldest_ + size_t(scrolledCount_)) % scrolled_.size()] = spare;
  ++scrolledCount_;
}

// Keeps the top-left of what the buffer held; new cells are blank in the
// current pen.
void ScreenGrid::reshape(Buffer& b, int rows, int columns) {
  // rows_ and columns_ must still be the old size here, as they locate the old rows; resize()
  // updates them after both calls. Going from 25x80 to 20x100 copies 20 rows of 80 cells.
  std::vector<Cell> cells(size_t(rows) * size_t(columns));
  Cell blank;
  blank.pen = pen_;
  std::fill(cells.begin(), cells.end(), blank);
  if (!b.cells.empty()) {
    for (int r = 0; r < std::min(rows, rows_); ++r) {
      const Cell* from = &b.cells[size_t(b.rowMap[size_t(r)]) * size_t(columns_)];
      std::copy(from, from + std::min(columns, columns_), &cells[size_t(r) * size_t(columns)]);
    }
  }
  b.cells = std::move(cells);
  b.rowMap.resize(size_t(rows));
  for (int r = 0; r < rows; ++r) b.rowMap[size_t(r)] = r;
  if (&b == &primary_) {
    // The kept rows were of the old buffer.
    scrolledOldest_ = 0;
    scrolledCount_ = 0;
    spareRows_.clear();
  }
}

// Only characters count: a coloured cell without one is blank, while the right half of a wide
// glyph is not.
bool ScreenGrid::rowIsBlankFrom(int row, int column) const {
  const Cell* r = rowOf(row);
  for (int c = column; c < columns_; ++c)
    if (r[c].chars[0] != 0) return false;
  return true;
}

int ScreenGrid::putGlyph(VTermGlyphInfo* info, VTermPos pos) {
  Cell* cell = cellAt(pos.row, pos.col);
  if (!cell) return 0;
  int i = 0;
  for (; i < VTERM_MAX_CHARS_PER_CELL && info->chars[i]; ++i) {
    cell->chars[i] = info->chars[i];
    cell->pen = pen_;
  }
  // A zero ends a short sequence; a full cell has no terminator, so readers must also stop at
  // VTERM_MAX_CHARS_PER_CELL.
  if (i < VTERM_MAX_CHARS_PER_CELL) cell->chars[i] = 0;
  for (int c = 1; c < info->width; ++c)
    if (Cell* right = cellAt(pos.row, pos.col + c)) right->chars[0] = kRightHalf;
  // Set after the loop, whose copy of pen_ would otherwise overwrite these flags.
  cell->pen.protectedCell = info->protected_cell;
  cell->pen.dwl = info->dwl;
  cell->pen.dhl = info->dhl;
  changed_ = true;
  rowStamps_[size_t(pos.row)] = ++changeCount_;
  return 1;
}

int ScreenGrid::scrollRect(VTermRect rect, int downward, int rightward) {
  changed_ = true;
  touchRows(rect.start_row, rect.end_row);
  int height = rect.end_row - rect.start_row;
  bool fullWidth = rect.start_col == 0 && rect.end_col == columns_;
  if (rightward != 0 || !fullWidth || std::abs(downward) >= height) {
    // Sideways, part of a row, or more than the region: cell by cell, as
    // libvterm's screen does it.
    vterm_scroll_rect(rect, downward, rightward, &GridCallbacks::moveRect, &GridCallbacks::erase, this);
    return 1;
  }
  // Must precede the rotation, while the map still names the leaving rows. Lines leaving a region
  // lower down, or the alternate screen, are not kept.
  if (downward > 0 && rect.start_row == 0 && buffer_ == &primary_)
    for (int r = 0; r < downward; ++r) scrollOff(r);
  auto first = buffer_->rowMap.begin() + rect.start_row, last = buffer_->rowMap.begin() + rect.end_row;
  // Scrolling 25 rows by 1 turns the map 0, 1 ... 24 into 1 ... 24, 0, and row 24 is vacated. With
  // downward -2 on rows 5 to 9, the last two entries come first and rows 5 and 6 are vacated.
  if (downward > 0) std::rotate(first, first + downward, last);
  else std::rotate(first, last + downward, last);
  VTermRect vacated = rect;
  if (downward > 0) vacated.start_row = rect.end_row - downward;
  else vacated.end_row = rect.start_row - downward;
  erase(vacated, 0);
  return 1;
}

int ScreenGrid::moveRect(VTermRect dest, VTermRect src) {
  // Copied before the loop below starts writing over the top rows.
  if (dest.start_row == 0 && dest.start_col == 0 && dest.end_col == columns_ && buffer_ == &primary_)
    for (int r = 0; r < src.start_row; ++r) copyOff(r);
  int cols = src.end_col - src.start_col;
  int downward = src.start_row - dest.start_row;
  // Rows are taken in the order that reads each source before it is overwritten. Moving rows 1 to
  // 5 down to 3 to 7 gives downward -2, so row 7 is filled from row 5 first. memmove covers
  // overlap within a row.
  int init = downward < 0 ? dest.end_row - 1 : dest.start_row;
  int test = downward < 0 ? dest.start_row - 1 : dest.end_row;
  int step = downward < 0 ? -1 : 1;
  for (int row = init; row != test; row += step)
    std::memmove(rowOf(row) + dest.start_col, rowOf(row + downward) + src.start_col, size_t(cols) * sizeof(Cell));
  changed_ = true;
  touchRows(dest.start_row, dest.end_row);
  return 1;
}

int ScreenGrid::erase(VTermRect rect, int selective) {
  // The state's line table has the new size already while a resize scrolls.
  for (int row = rect.start_row; row < stateRows_ && row < rows_ && row < rect.end_row; ++row) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state_, row);
    Cell* r = rowOf(row);
    for (int col = rect.start_col; col < rect.end_col; ++col) {
      Cell& cell = r[col];
      if (selective && cell.pen.protectedCell) continue;
      cell.chars[0] = 0;
      // The blank takes the current colours, but its double-width and double-height flags come
      // from the line. pen_ never carries protectedCell, so an erased cell loses its protection.
      cell.pen = pen_;
      cell.pen.dwl = info->doublewidth;
      cell.pen.dhl = info->doubleheight;
    }
  }
  changed_ = true;
  touchRows(rect.start_row, rect.end_row);
  return 1;
}

// Changes only pen_; cells take it up when they are next written or erased. Attributes not listed
// answer 0.
int ScreenGrid::setPenAttr(VTermAttr attr, VTermValue* val) {
  switch (attr) {
    case VTERM_ATTR_BOLD: pen_.bold = val->boolean; return 1;
    case VTERM_ATTR_UNDERLINE: pen_.underline = unsigned(val->number); return 1;
    case VTERM_ATTR_ITALIC: pen_.italic = val->boolean; return 1;
    case VTERM_ATTR_BLINK: pen_.blink = val->boolean; return 1;
    case VTERM_ATTR_REVERSE: pen_.reverse = val->boolean; return 1;
    case VTERM_ATTR_STRIKE: pen_.strike = val->boolean; return 1;
    case VTERM_ATTR_FONT: pen_.font = unsigned(val->number); return 1;
    case VTERM_ATTR_FOREGROUND: pen_.fg = val->color; return 1;
    case VTERM_ATTR_BACKGROUND: pen_.bg = val->color; return 1;
    default: return 0;
  }
}

int ScreenGrid::setTermProp(VTermProp prop, VTermValue* val) {
  switch (prop) {
    case VTERM_PROP_ALTSCREEN:
      // The state erases the alternate screen itself after switching.
      buffer_ = val->boolean ? &alt_ : &primary_;
      changed_ = true;
      touchAll();
      break;
    case VTERM_PROP_REVERSE:
      globalReverse_ = val->boolean;
      changed_ = true;
      // No cell has changed, but each row now looks different, so all are stamped.
      touchAll();
      break;
    default: break;
  }
  return forward_->settermprop ? forward_->settermprop(prop, val, user_) : 1;
}

int ScreenGrid::resize(int rows, int columns, VTermPos* delta) {
  bool alt = buffer_ == &alt_;
  // Set before the scroll below, because erase() uses it to keep its line lookups within the
  // state's new table.
  stateRows_ = rows;
  if (!alt && rows < rows_) {
    // Fewer rows: the lines above the cursor's (or the last written) row
    // scroll off the top, as libvterm's screen does.
    VTermPos cursor;
    vterm_state_get_cursorpos(state_, &cursor);
    // From 25 rows to 20 with row 22 the last one written or holding the cursor, the search stops
    // at 22, firstBlank is 23, and 3 lines scroll off. If rows 20 to 24 are all blank and without
    // the cursor, firstBlank is 20 and nothing scrolls.
    int row = rows_ - 1;
    for (; row >= rows; --row)
      if (!rowIsBlankFrom(row, 0) || cursor.row == row) break;
    int firstBlank = row + 1;
    if (firstBlank > rows) {
      scrollRect(VTermRect{0, rows_, 0, columns_}, firstBlank - rows, 0);
      delta->row -= firstBlank - rows;
    }
  }
  reshape(primary_, rows, columns);
  reshape(alt_, rows, columns);
  rows_ = rows;
  columns_ = columns;
  changed_ = true;
  // The stamps restart at 0 while changeCount_ runs on, so a consumer must compare identities
  // before it trusts a stamp.
  identity_ = newIdentity();
  rowStamps_.assign(size_t(rows), 0);
  return 1;
}

int ScreenGrid::setLineInfo(int row, const VTermLineInfo* newInfo, const VTermLineInfo* oldInfo) {
  if (newInfo->doublewidth != oldInfo->doublewidth || newInfo->doubleheight != oldInfo->doubleheight) {
    Cell* r = rowOf(row);
    for (int col = 0; col < columns_; ++col) {
      r[col].pen.dwl = newInfo->doublewidth;
      r[col].pen.dhl = newInfo->doubleheight;
    }
    // A double-width line shows half as many columns: of 80, columns 40 to 79 are blanked.
    if (newInfo->doublewidth) erase(VTermRect{row, row + 1, columns_ / 2, columns_}, 0);
    changed_ = true;
    touchRows(row, row + 1);
  }
  return 1;
}

}  // namespace shell
