#include "editor/reformat.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/line_scan.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/cursor_movement.h"
#include "editor/redraw.h"
#include "editor/text_entry.h"

namespace editor {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
constexpr int kMaxLines = core::TextBuffer::maxLines;

struct Paragraph {
  int start = 0;
  int end = 0;
  int joinedCount = 0;
};

bool isBlank(const core::TextBuffer& t, int line) { return core::lastNonBlank(t.line(line), 1, ' ') == 0; }

// Line n from column `from` on, as a copy (the line is rewritten next).
std::string textFrom(const core::TextBuffer& t, int line, int from) {
  if (from > kWidth) return {};
  return std::string(t.line(line).substr(size_t(from - 1)));
}

// Line n becomes `text` starting at `column`, blanks before and after.
void placeAt(core::TextBuffer& t, int line, int column, std::string_view text) {
  std::string s(size_t(column - 1), ' ');
  s += text;
  t.setLine(line, s);
}

// Blanks line n from `column` to its end.
void blankFrom(core::TextBuffer& t, int line, int column) {
  if (column <= kWidth) std::memset(t.lines[line] + column - 1, ' ', size_t(kWidth - column + 1));
  t.recomputeUsedLength(line);
}


// Pass 1, step 2: text left of the left margin moves right to it; a line
// that would no longer fit is broken first and its rest goes below.
void shiftRightToMargin(core::Program& p, int n, int indent) {
  core::TextBuffer& t = p.text;
  const int left = p.editor.leftMargin, right = p.editor.rightMargin;
  if (right - t.usedLength[n] >= left - indent) {
    placeAt(t, n, left, textFrom(t, n, indent + 1));
    return;
  }
  int b = indent - left + right;
  while (t.at(n, b) != ' ' && b > indent + 1) --b;
  // One word wider than the margins: cut it where it reaches the right
  // margin, rather than one character per line.
  if (b == indent + 1) b = indent + right - left + 1;
  if (!insertLineBelow(p)) return;
  placeAt(t, n + 1, 1, textFrom(t, n, b + 1));
  std::string kept(t.line(n).substr(size_t(indent), size_t(b - indent)));
  placeAt(t, n, left, kept);
}

// Pass 1, step 4: a line past the right margin is broken at its last
// blank before it, or a single long word at the margin itself.
void breakAtRightMargin(core::Program& p, int n, int indent) {
  core::TextBuffer& t = p.text;
  const int left = p.editor.leftMargin, right = p.editor.rightMargin;
  int b = right;
  while (t.at(n, b) != ' ' && b > indent + 1) --b;
  const bool atBlank = t.at(n, b) == ' ';
  if (!insertLineBelow(p)) return;
  placeAt(t, n + 1, left, textFrom(t, n, atBlank ? b + 1 : right + 1));
  blankFrom(t, n, atBlank ? b : right + 1);
}

// Pass 1, step 5: every run of blanks inside the text becomes one blank.
void reduceBlankRuns(core::Program& p, int n) {
  core::TextBuffer& t = p.text;
  const int left = p.editor.leftMargin;
  for (int c = left + 1; c + 1 < t.usedLength[n]; ++c) {
    if (t.at(n, c) != ' ' || t.at(n, c + 1) != ' ') continue;
    int runEnd = c + 1;
    while (t.at(n, runEnd + 1) == ' ') ++runEnd;
    std::string rest = textFrom(t, n, runEnd);
    blankFrom(t, n, c);
    std::memcpy(t.lines[n] + c - 1, rest.data(), rest.size());
    t.recomputeUsedLength(n);
  }
}

void firstPass(core::Program& p, Paragraph& para) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  int n = para.start;
  for (; n <= t.lineCount && n <= kMaxLines && !isBlank(t, n); ++n) {
    e.cursorLine = int16_t(n);
    int indent = currentIndent(p, n);
    if (indent + 1 < e.leftMargin) {
      shiftRightToMargin(p, n, indent);
      indent = currentIndent(p, n);
    } else if (indent + 1 > e.leftMargin) {
      placeAt(t, n, e.leftMargin, textFrom(t, n, indent + 1));
      indent = e.leftMargin - 1;
    }
    if (t.usedLength[n] > e.rightMargin) breakAtRightMargin(p, n, indent);
    reduceBlankRuns(p, n);
  }
  para.end = n - 1;
}

// Takes line n+1 out of the paragraph; the lines below it move up and the
// paragraph's old last line becomes blank.
void removeNextLine(core::TextBuffer& t, Paragraph& para, int n) {
  for (int l = n + 2; l <= para.end; ++l) {
    std::memcpy(t.lines[l - 1], t.lines[l], kWidth);
    t.usedLength[l - 1] = t.usedLength[l];
  }
  t.blankLine(para.end);
  --para.end;
}

// Pass 2: pulls whole words from the lines below into line n.
void fillLine(core::Program& p, Paragraph& para, int n) {
  core::TextBuffer& t = p.text;
  const int left = p.editor.leftMargin, right = p.editor.rightMargin;
  while (n < para.end) {
    const int next = n + 1;
    if (isBlank(t, next) || t.usedLength[n] == right) return;
    // A line that could not be moved to the margin (no line was free to
    // break it) keeps its text where it is.
    if (currentIndent(p, next) != left - 1) return;
    int b = std::min(right - t.usedLength[n] + left - 1, kWidth);
    while (t.at(next, b) != ' ' && b > left + 1) --b;
    if (b <= left + 1) return;
    if (t.usedLength[next] < b) b = t.usedLength[next] + 1;
    std::string moved(t.line(next).substr(size_t(left - 1), size_t(b - left)));
    int column = t.usedLength[n] + 2;
    std::memcpy(t.lines[n] + column - 1, moved.data(), std::min<size_t>(moved.size(), size_t(kWidth - column + 1)));
    t.recomputeUsedLength(n);
    placeAt(t, next, left, textFrom(t, next, b + 1));
    if (!isBlank(t, next)) return;
    ++para.joinedCount;
    removeNextLine(t, para, n);
  }
}

void secondPass(core::Program& p, Paragraph& para) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  for (int n = para.start; n <= para.end; ++n) {
    if (t.usedLength[n] <= e.rightMargin - 1) fillLine(p, para, n);
    e.cursorLine = int16_t(n);
    drawCursorLine(p);
  }
}

// The lines emptied by filling stand between the paragraph and the text
// after it; the text moves up over them.
void closeGap(core::Program& p, const Paragraph& para) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int gap = para.joinedCount;
  for (int l = para.end + 1 + gap; l <= t.lineCount; ++l) {
    std::memcpy(t.lines[l - gap], t.lines[l], kWidth);
    t.usedLength[l - gap] = t.usedLength[l];
  }
  for (int l = t.lineCount - gap + 1; l <= t.lineCount; ++l) t.blankLine(l);
  // A block below the paragraph stays on its own text.
  if (e.blockStartLine >= para.end + 1 + gap) {
    e.blockStartLine = int16_t(e.blockStartLine - gap);
    e.blockEndLine = int16_t(e.blockEndLine - gap);
  }
  for (int l = std::max<int>(para.end + 1, e.topLine); l <= e.bottomLine && l <= kMaxLines; ++l) drawLine(p, l);
  t.lineCount = int16_t(t.lineCount - gap);
}

}  // namespace

void reformatParagraph(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  commitLine(p);
  if (isBlank(t, e.cursorLine)) {
    if (e.cursorLine < kMaxLines) cursorDown(p);
    if (isBlank(t, e.cursorLine)) return;
  }
  Paragraph para;
  para.start = e.cursorLine;
  firstPass(p, para);
  secondPass(p, para);

  e.cursorLine = int16_t(std::min(para.end + 1, kMaxLines));
  if (e.cursorLine > e.bottomLine) {
    scrollDownOne(p);
  } else {
    for (int l = e.cursorLine; l <= e.bottomLine; ++l) drawLine(p, l);
  }
  if (para.joinedCount > 0) closeGap(p, para);
  e.fileChanged = true;
}

}  // namespace editor
