#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace screen {

// The 80-character status row (row 25) kept in memory.
struct StatusLine {
  static constexpr core::Place kPlace = core::Place::statusLine;
  static constexpr int kWidth = 80;
  char text[kWidth];
  uint8_t shownShiftState = 0;
  bool initialised = false;

  std::string_view view() const { return std::string_view(text, kWidth); }
};

// Columns of the fields (1-based).
namespace status {
constexpr int kEof = 5, kRow = 14, kCol = 23, kLeftMargin = 32, kRightMargin = 36;
constexpr int kLineDraw = 40, kFileField = 48, kFileFieldWidth = 27;
constexpr int kWrapMark = 75, kIndentMark = 76, kCapitalMark = 77, kKeyboard = 78, kAlarmMark = 80;
constexpr std::string_view kNoName = "<NO NAME>";
}  // namespace status

// The template: "EOF:     Row:     Col:     Mar:          File: <NO NAME>",
// 18 blanks and "WI    ".
std::string statusTemplate();
// Last three characters of "00" + the decimal digits.
std::string threeDigits(int n);

StatusLine& statusLine(core::Program& p);
void setStatusField(core::Program& p, int column, std::string_view text);
// The file field, all 27 columns: the text left-aligned and blank-padded.
// A longer one (a path in a deep folder) shows ".." and its last 25
// characters, so the file's own name stays in view.
void setFileField(core::Program& p, std::string_view text);
void updateStatusLine(core::Program& p);
// Writes the in-memory line to row 25 without touching its fields.
void showStatusLine(core::Program& p);
// Shows the Num/Caps indicator for the lock bits of a shift-flags value
// (bits 5 and 6) and remembers them as the state shown.
void showShiftState(core::Program& p, uint8_t value);
void checkShiftIndicator(core::Program& p);

// The cursor shapes of the adapter (insert: a block, overtype: a line).
struct CursorShapes {
  static constexpr core::Place kPlace = core::Place::cursorShapes;
  int16_t insertStart = 4, insertEnd = 7, overtypeLine = 7;
};
void setCursorShapesForAdapter(core::Program& p);
void setInsertCursor(core::Program& p);
void setOvertypeCursor(core::Program& p);

}  // namespace screen
