#include "editor/line_buffer.h"

#include <cstring>
#include <string>

#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "screen/prompt_line.h"

namespace editor {

namespace {
constexpr int kMaxLines = core::TextBuffer::maxLines;
}

void LineBuffer::clear() { std::memset(slots, ' ', sizeof slots); }

bool LineBuffer::slotBlank(int n) const { return slot(n).find_first_not_of(' ') == std::string_view::npos; }

LineBuffer& lineBuffer(core::Program& p) { return p.data.get<LineBuffer>(); }

void pushLine(core::Program& p, std::string_view line) {
  if (line.find_first_not_of(' ') == std::string_view::npos) return;
  LineBuffer& b = lineBuffer(p);
  std::memmove(b.slots[1], b.slots[0], (LineBuffer::kSlots - 1) * LineBuffer::kWidth);
  std::memset(b.slots[0], ' ', LineBuffer::kWidth);
  std::memcpy(b.slots[0], line.data(), std::min<size_t>(line.size(), LineBuffer::kWidth));
}

void pasteLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  LineBuffer& b = lineBuffer(p);
  if (b.slotBlank(1)) {
    screen::showMessage(p, "Buffer is empty.");
    return;
  }
  // Text typed below the last line counts as text before the lines move,
  // so the restored line cannot land on it.
  commitLine(p);
  if (t.lineCount >= kMaxLines) {
    screen::showMessage(p, " " + std::to_string(kMaxLines) + " line limit hit.");
    return;
  }
  if (e.cursorLine <= t.lineCount) {
    t.moveLinesDown(e.cursorLine, t.lineCount);
    ++t.lineCount;
  } else {
    t.lineCount = e.cursorLine;
  }
  t.setLine(e.cursorLine, b.slot(1));
  if (e.blockStartLine > 0 && e.blockStartLine >= e.cursorLine) {
    ++e.blockStartLine;
    ++e.blockEndLine;
  }
  std::memmove(b.slots[0], b.slots[1], (LineBuffer::kSlots - 1) * LineBuffer::kWidth);
  std::memset(b.slots[LineBuffer::kSlots - 1], ' ', LineBuffer::kWidth);
  e.fileChanged = true;
  redrawWindow(p);
}

}  // namespace editor
