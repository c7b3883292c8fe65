#pragma once
#include <cstdint>
#include <string_view>

#include "core/data_segment_layout.h"

namespace core {

// The text: 502 fixed lines of 80 characters.  Line 0 is the prompt's
// scratch line, 1-500 the document, 501 the limit marker.
struct TextBuffer {
  static constexpr Place kPlace = Place::textBuffer;
  static constexpr int kLines = 502;
  static constexpr int maxLines = 500;
  static constexpr int kFullWidth = 80;
  static constexpr int kMarkerLine = 501;

  uint8_t lines[kLines][kFullWidth];
  int16_t usedLength[kLines];
  int16_t lineCount;
  int16_t lineWidth;

  std::string_view line(int i) const {
    return std::string_view(reinterpret_cast<const char*>(lines[i]), kFullWidth);
  }
  uint8_t& at(int line, int column) { return lines[line][column - 1]; }  // 1-based column
  uint8_t at(int line, int column) const { return lines[line][column - 1]; }
  void setLine(int i, std::string_view text);  // padded with blanks, cut at 80
  void blankLine(int i);
  void recomputeUsedLength(int i);

  // Editing inside the first `width` columns of line i (80 for the text,
  // the field width for line 0), 1-based columns.
  // Inserts c at column; the character in the last column is lost.
  void insertChar(int i, int column, uint8_t c, int width);
  // Deletes the character at column; the last column becomes a blank.
  void deleteChar(int i, int column, int width);
  // Writes text over line i from column on, cut at column 80.
  void writeAt(int i, int column, std::string_view text);
  // Blanks line i from column to column 80.
  void blankFrom(int i, int column);
  // Lines first..last (with their used lengths) one line down / up.
  void moveLinesDown(int first, int last);
  void moveLinesUp(int first, int last);
};

constexpr std::string_view kLimitMarkerText = "* * MAXIMUM LINE LIMIT * *";

}  // namespace core
