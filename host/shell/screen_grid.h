#pragma once
#include <vterm.h>

#include <cstdint>
#include <vector>

namespace shell {

// The shell's screen, drawn by libvterm's state layer (its parser and
// state machine) through VTermStateCallbacks.  It takes the place of
// libvterm's own screen layer, which shifts every cell of the screen at
// each line feed: here a buffer's rows are reached through a row map, so
// scrolling the full width of a region moves row numbers, not cells.
// What a cell holds follows libvterm's screen layer exactly (pen copied on
// erase, the right half of a wide glyph marked -1, the alternate screen,
// DECSCNM reverse), so the screen reads the same.
class ScreenGrid {
 public:
  struct Pen {
    VTermColor fg{}, bg{};
    unsigned bold : 1 = 0, underline : 2 = 0, italic : 1 = 0, blink : 1 = 0, reverse : 1 = 0, strike : 1 = 0;
    unsigned font : 4 = 0;
    unsigned protectedCell : 1 = 0, dwl : 1 = 0, dhl : 2 = 0;
  };
  struct Cell {
    uint32_t chars[VTERM_MAX_CHARS_PER_CELL] = {};
    Pen pen;
  };
  // The right half of a wide glyph holds this in chars[0].
  static constexpr uint32_t kRightHalf = uint32_t(-1);

  // forward receives what is not the screen's own: cursor moves, the
  // terminal properties, the bell.  Call attach() once the grid is where
  // it stays; it takes over the state's callbacks.
  ScreenGrid(VTermState* state, int rows, int columns, const VTermStateCallbacks* forward, void* user);
  ScreenGrid(const ScreenGrid&) = delete;
  ScreenGrid& operator=(const ScreenGrid&) = delete;
  void attach();

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const Cell& at(int row, int column) const { return rowOf(row)[column]; }
  bool globalReverse() const { return globalReverse_; }
  bool onAltScreen() const { return buffer_ == &alt_; }

  // Set by any change of cells since the last takeChanged().
  bool takeChanged() {
    bool c = changed_;
    changed_ = false;
    return c;
  }

  // Which rows changed, so that a frame looks only at those: every change
  // counts one up and stamps the rows it touched with the count.  A resize
  // gives the grid a new identity (what a consumer holds of it is of no use
  // then), as does every grid made.
  uint64_t identity() const { return identity_; }
  uint64_t changeCount() const { return changeCount_; }
  uint64_t rowStamp(int row) const { return rowStamps_[size_t(row)]; }

  // The rows that scrolled off the main screen's top since the last
  // forgetScrolledOff(), the last `lines` of them, oldest first (none
  // while lines is 0).  A row that leaves the screen is kept by its place
  // in the buffer, not copied: the screen takes another row of cells in
  // its stead.  A resize forgets them.
  void keepScrolledOff(int lines);
  int scrolledOffRows() const { return scrolledCount_; }
  const Cell* scrolledOffRow(int line) const {
    return &primary_.cells[size_t(scrolled_[(scrolledOldest_ + size_t(line)) % scrolled_.size()]) * size_t(columns_)];
  }
  void forgetScrolledOff();

 private:
  struct Buffer {
    std::vector<Cell> cells;
    std::vector<int> rowMap;  // screen row -> row of cells
  };

  Cell* rowOf(int row) { return &buffer_->cells[size_t(buffer_->rowMap[size_t(row)]) * size_t(columns_)]; }
  const Cell* rowOf(int row) const {
    return &buffer_->cells[size_t(buffer_->rowMap[size_t(row)]) * size_t(columns_)];
  }
  Cell* cellAt(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return rowOf(row) + column;
  }
  void reshape(Buffer& b, int rows, int columns);
  // Screen row `row` of the main screen scrolls off: kept, and the screen
  // gets a row of cells to reuse in its place.
  void scrollOff(int row);
  // The same for a row that is copied where it is (a move cell by cell).
  void copyOff(int row);
  // A row of the main buffer's cells not on the screen nor kept.
  int spareRow();
  bool rowIsBlankFrom(int row, int column) const;
  // Rows from (inclusive) to to (exclusive) changed.
  void touchRows(int from, int to);
  void touchAll() { touchRows(0, rows_); }

  int putGlyph(VTermGlyphInfo* info, VTermPos pos);
  int scrollRect(VTermRect rect, int downward, int rightward);
  int moveRect(VTermRect dest, VTermRect src);
  int erase(VTermRect rect, int selective);
  int setPenAttr(VTermAttr attr, VTermValue* val);
  int setTermProp(VTermProp prop, VTermValue* val);
  int resize(int rows, int columns, VTermPos* delta);
  int setLineInfo(int row, const VTermLineInfo* newInfo, const VTermLineInfo* oldInfo);

  VTermState* state_;
  const VTermStateCallbacks* forward_;
  void* user_;
  int rows_, columns_;
  int stateRows_;
  Buffer primary_, alt_;
  Buffer* buffer_ = &primary_;
  Pen pen_;
  bool globalReverse_ = false;
  bool changed_ = true;
  uint64_t identity_;
  uint64_t changeCount_ = 0;
  std::vector<uint64_t> rowStamps_;
  // The kept rows: a ring of rows of primary_.cells; the rows freed by a
  // forgetScrolledOff() are reused before the buffer grows.
  std::vector<int> scrolled_;
  size_t scrolledOldest_ = 0;
  int scrolledCount_ = 0;
  std::vector<int> spareRows_;

  friend struct GridCallbacks;
};

}  // namespace shell
