#include "core/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/line_scan.h"

namespace core {

void TextBuffer::setLine(int i, std::string_view text) {
  size_t n = std::min<size_t>(text.size(), kFullWidth);
  std::memcpy(lines[i], text.data(), n);
  std::memset(lines[i] + n, ' ', kFullWidth - n);
  recomputeUsedLength(i);
}

void TextBuffer::blankLine(int i) {
  std::memset(lines[i], ' ', kFullWidth);
  usedLength[i] = 0;
}

void TextBuffer::recomputeUsedLength(int i) { usedLength[i] = int16_t(lastNonBlank(line(i), 1, ' ')); }

void TextBuffer::insertChar(int i, int column, uint8_t c, int width) {
  if (column < 1 || column > width) return;
  std::memmove(lines[i] + column, lines[i] + column - 1, size_t(width - column));
  lines[i][column - 1] = c;
}

void TextBuffer::deleteChar(int i, int column, int width) {
  if (column < 1 || column > width) return;
  std::memmove(lines[i] + column - 1, lines[i] + column, size_t(width - column));
  lines[i][width - 1] = ' ';
}

void TextBuffer::writeAt(int i, int column, std::string_view text) {
  if (column < 1 || column > kFullWidth) return;
  size_t n = std::min<size_t>(text.size(), size_t(kFullWidth - column + 1));
  std::memcpy(lines[i] + column - 1, text.data(), n);
}

void TextBuffer::blankFrom(int i, int column) {
  if (column < 1) column = 1;
  if (column > kFullWidth) return;
  std::memset(lines[i] + column - 1, ' ', size_t(kFullWidth - column + 1));
}

void TextBuffer::moveLinesDown(int first, int last) {
  for (int l = last; l >= first; --l) {
    std::memcpy(lines[l + 1], lines[l], kFullWidth);
    usedLength[l + 1] = usedLength[l];
  }
}

void TextBuffer::moveLinesUp(int first, int last) {
  for (int l = first; l <= last; ++l) {
    std::memcpy(lines[l - 1], lines[l], kFullWidth);
    usedLength[l - 1] = usedLength[l];
  }
}

}  // namespace core
