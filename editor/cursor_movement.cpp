#include "editor/cursor_movement.h"

#include <algorithm>

#include "core/line_scan.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "screen/sounds.h"

namespace editor {

namespace {

constexpr int kPage = core::EditorState::pageLines;
constexpr int kMaxLines = core::TextBuffer::maxLines;


// A word starts where a non-delimiter follows a delimiter.
bool wordStartsAt(const core::TextBuffer& t, int line, int column) {
  return !core::isWordDelimiter(t.at(line, column)) && core::isWordDelimiter(t.at(line, column - 1));
}

void showCursorLineAtBottom(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.cursorLine <= e.bottomLine) return;
  e.bottomLine = e.cursorLine;
  e.topLine = int16_t(e.cursorLine - kPage + 1);
  redrawWindow(p);
}

void showCursorLineAtTop(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.cursorLine >= e.topLine) return;
  e.topLine = e.cursorLine;
  e.bottomLine = int16_t(e.cursorLine + kPage - 1);
  redrawWindow(p);
}

}  // namespace

int currentIndent(core::Program& p, int line) {
  int first = core::firstNonBlank(p.text.line(line), 1, ' ');
  return first > 0 ? first - 1 : 0;
}

void cursorRight(core::Program& p) {
  if (p.editor.cursorColumn < p.text.lineWidth) ++p.editor.cursorColumn;
}

void cursorLeft(core::Program& p) {
  if (p.editor.cursorColumn > 1) --p.editor.cursorColumn;
}

void cursorUp(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.cursorLine <= 1) {
    screen::click(p);
    return;
  }
  if (e.cursorLine == e.topLine) scrollUpOne(p);
  commitLine(p);
  --e.cursorLine;
}

void cursorDown(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.cursorLine >= kMaxLines) {
    // One more scroll brings the limit marker line into view.
    if (e.bottomLine == kMaxLines) scrollDownOne(p);
    screen::click(p);
    return;
  }
  while (e.bottomLine <= e.cursorLine) scrollDownOne(p);
  commitLine(p);
  if (e.cursorLine > t.lineCount && t.usedLength[e.cursorLine] > 0) t.lineCount = e.cursorLine;
  ++e.cursorLine;
}

void pageUp(core::Program& p) {
  core::EditorState& e = p.editor;
  commitLine(p);
  if (e.topLine - kPage >= 1) {
    e.topLine = int16_t(e.topLine - kPage);
    e.cursorLine = int16_t(e.cursorLine - kPage);
    e.bottomLine = int16_t(e.bottomLine - kPage);
  } else {
    e.topLine = 1;
    e.cursorLine = 1;
    e.bottomLine = kPage;
    screen::click(p);
  }
  redrawWindow(p);
}

void pageDown(core::Program& p) {
  core::EditorState& e = p.editor;
  commitLine(p);
  if (e.bottomLine + kPage <= kMaxLines) {
    e.topLine = int16_t(e.topLine + kPage);
    e.cursorLine = int16_t(e.cursorLine + kPage);
    e.bottomLine = int16_t(e.bottomLine + kPage);
  } else {
    // The window ends with the limit marker line; the status update pulls
    // the cursor back to line 500.
    e.topLine = kMaxLines - kPage + 2;
    e.bottomLine = core::TextBuffer::kMarkerLine;
    e.cursorLine = core::TextBuffer::kMarkerLine;
    screen::click(p);
  }
  redrawWindow(p);
}

void startOfText(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.topLine == 1) screen::click(p);
  // Committed before the window moves, so a redraw of the line in
  // line-drawing mode still finds it on screen.
  commitLine(p);
  e.topLine = 1;
  e.bottomLine = kPage;
  redrawWindow(p);
  e.cursorLine = 1;
}

void endOfText(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (t.lineCount <= e.bottomLine) {
    screen::click(p);
    return;
  }
  commitLine(p);
  e.bottomLine = t.lineCount == kMaxLines ? int16_t(core::TextBuffer::kMarkerLine) : t.lineCount;
  e.topLine = int16_t(e.bottomLine - kPage + 1);
  redrawWindow(p);
  e.cursorLine = e.bottomLine;
}

void topOfWindow(core::Program& p) {
  commitLine(p);
  p.editor.cursorLine = p.editor.topLine;
}

void cursorHome(core::Program& p) {
  core::EditorState& e = p.editor;
  int first = core::firstNonBlank(p.text.line(e.cursorLine), 1, ' ');
  if (first == 0) {
    e.cursorColumn = 1;
    return;
  }
  int indent = first - 1;
  if (e.cursorColumn > indent + 1 || e.cursorColumn == 1)
    e.cursorColumn = int16_t(indent + 1);
  else
    e.cursorColumn = 1;
}

void cursorEnd(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  t.recomputeUsedLength(e.cursorLine);
  int used = t.usedLength[e.cursorLine];
  if (e.cursorColumn == used + 1)
    e.cursorColumn = e.rightMargin;
  else
    e.cursorColumn = int16_t(used < core::TextBuffer::kFullWidth ? used + 1 : core::TextBuffer::kFullWidth);
}

void nextWord(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  for (;;) {
    int used = t.usedLength[e.cursorLine];
    if (e.cursorColumn >= 79 || e.cursorColumn >= used - 1) {
      if (e.cursorLine >= t.lineCount) {
        e.cursorColumn = int16_t(std::min(used + 1, int(core::TextBuffer::kFullWidth)));
        break;
      }
      commitLine(p);
      ++e.cursorLine;
      e.cursorColumn = 1;
      if (!core::isWordDelimiter(t.at(e.cursorLine, 1))) break;
    }
    ++e.cursorColumn;
    if (wordStartsAt(t, e.cursorLine, e.cursorColumn)) break;
  }
  showCursorLineAtBottom(p);
}

void previousWord(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int16_t keptLine = e.cursorLine, keptColumn = e.cursorColumn;
  auto toPreviousLine = [&] {
    commitLine(p);
    --e.cursorLine;
    e.cursorColumn = int16_t(std::max<int>(t.usedLength[e.cursorLine], 3));
  };
  if (e.cursorColumn == 1) {
    if (e.cursorLine == 1) return;
    toPreviousLine();
  }
  for (;;) {
    --e.cursorColumn;
    if (e.cursorColumn == 1) {
      if (!core::isWordDelimiter(t.at(e.cursorLine, 1))) break;
      if (e.cursorLine != 1) {
        toPreviousLine();
        continue;
      }
      e.cursorLine = keptLine;
      e.cursorColumn = keptColumn;
      break;
    }
    if (wordStartsAt(t, e.cursorLine, e.cursorColumn)) break;
  }
  showCursorLineAtTop(p);
}

bool keepInView(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.bottomLine < kMaxLines && e.cursorLine - e.topLine > 11) {
    scrollDownOne(p);
    return true;
  }
  return false;
}

}  // namespace editor
