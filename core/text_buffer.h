#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// The text: 502 fixed lines of 80 characters.  Line 0 is the prompt's
// scratch line, 1-500 the document, 501 the limit marker.
struct TextBuffer {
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
};

constexpr std::string_view kLimitMarkerText = "* * MAXIMUM LINE LIMIT * *";

}  // namespace core
