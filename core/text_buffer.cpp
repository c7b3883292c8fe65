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

}  // namespace core
