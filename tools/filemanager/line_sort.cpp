#include "tools/filemanager/line_sort.h"

#include <cstring>
#include <utility>

#include "core/program.h"

namespace filemanager {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;

void swapLines(core::TextBuffer& t, int a, int b) {
  uint8_t keep[kWidth];
  std::memcpy(keep, t.lines[a], kWidth);
  std::memcpy(t.lines[a], t.lines[b], kWidth);
  std::memcpy(t.lines[b], keep, kWidth);
  std::swap(t.usedLength[a], t.usedLength[b]);
}

}  // namespace

// A Shell sort in place: no memory beyond one line, and equal lines are
// never swapped (the order of equal lines is still not kept as a whole).
void sortLines(core::Program& p, int column) {
  core::TextBuffer& t = p.text;
  if (column < 1 || column > kWidth) return;
  const int count = t.lineCount > core::TextBuffer::maxLines ? core::TextBuffer::maxLines : t.lineCount;
  const size_t length = size_t(kWidth - column + 1);
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = 1; i <= count - gap; ++i) {
      for (int j = i; j >= 1; j -= gap) {
        if (std::memcmp(t.lines[j] + column - 1, t.lines[j + gap] + column - 1, length) <= 0) break;
        swapLines(t, j, j + gap);
      }
    }
  }
}

}  // namespace filemanager
