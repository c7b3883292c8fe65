#include "editor/text_entry.h"

#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "core/line_scan.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/cursor_movement.h"
#include "editor/line_drawing.h"
#include "editor/redraw.h"
#include "editor/text_messages.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"

namespace editor {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
constexpr int kMaxLines = core::TextBuffer::maxLines;

// Auto-capitalise: a small letter typed right after a word delimiter.
uint8_t capitalised(core::Program& p, uint8_t key) {
  const core::EditorState& e = p.editor;
  if (!e.autoCapitalize || key < 'a' || key > 'z') return key;
  int column = e.cursorColumn > 1 ? e.cursorColumn - 1 : 1;
  return core::isWordDelimiter(p.text.at(e.cursorLine, column)) ? uint8_t(key - 'a' + 'A') : key;
}

// The cursor line's text from column on, without its trailing blanks.
std::string textFrom(const core::TextBuffer& t, int line, int column) {
  int used = t.usedLength[line];
  if (column > used) return {};
  return std::string(t.line(line).substr(column - 1, used - column + 1));
}

}  // namespace

int newLineColumn(core::Program& p) {
  const core::EditorState& e = p.editor;
  if (!e.autoIndent) return e.leftMargin;
  return std::max<int>(e.leftMargin, currentIndent(p, e.cursorLine) + 1);
}

void typeCharacter(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  key = capitalised(p, key);
  const bool drawing = e.lineDrawSet != 0;
  int digit = 0;
  if (drawing) {
    if (key >= '0' && key <= '9') digit = key - '0';
    if (digit >= 1) key = boxElement(p, digit);
  }
  if (e.insertMode && e.cursorColumn < e.rightMargin) {
    if (t.usedLength[e.cursorLine] >= e.rightMargin) {
      if (!e.wordWrap) {
        screen::click(p);
        return;
      }
      wrap(p, key);
    }
    t.insertChar(e.cursorLine, e.cursorColumn, key, kWidth);
    ++e.cursorColumn;
    t.recomputeUsedLength(e.cursorLine);
  } else {
    t.at(e.cursorLine, e.cursorColumn) = key;
    t.recomputeUsedLength(e.cursorLine);
    ++e.cursorColumn;
  }
  e.fileChanged = true;
  if (drawing) drawStep(p, digit);
  marginCheck(p, key);
  drawCursorLine(p);
}

void marginCheck(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  if (e.cursorColumn > e.rightMargin) {
    if (e.wordWrap)
      wrap(p, key);
    else
      screen::click(p);
  }
  e.lastScanCode = 0;
  if (e.cursorColumn > p.text.lineWidth) e.cursorColumn = p.text.lineWidth;
}

void wrap(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (t.lineCount >= kMaxLines || e.cursorLine >= kMaxLines) {
    screen::showMessage(p, kMaximumLineLimit);
    t.lineCount = kMaxLines;
    return;
  }
  const int line = e.cursorLine;
  if (e.cursorColumn >= e.rightMargin && key == ' ') {
    // A blank at the margin just starts the next line.
    if (!insertLineBelow(p)) return;
    t.recomputeUsedLength(line);
    int column = newLineColumn(p);
    commitLine(p);
    ++e.cursorLine;
    e.cursorColumn = int16_t(column);
    keepInView(p);
    redrawWindow(p);
    return;
  }
  if (e.insertMode && e.cursorColumn <= t.usedLength[line]) {
    // Split at the start of the last word (never left of the cursor); the
    // character entry then inserts the key at the cursor.
    int split;
    if (e.cursorColumn + 1 >= e.rightMargin) {
      split = e.cursorColumn + 1;
    } else {
      split = t.usedLength[line];
      while (split > e.cursorColumn && t.at(line, split - 1) != ' ') --split;
    }
    const int16_t column = e.cursorColumn;
    e.cursorColumn = int16_t(split);
    splitLine(p, key);
    e.cursorLine = int16_t(line);
    e.cursorColumn = column;
    return;
  }
  // Overtype, or the cursor at the end of the text: carry the last word.
  if (e.cursorLine < t.lineCount && !insertLineBelow(p)) return;
  int breakColumn = e.rightMargin - 1;
  while (t.at(line, breakColumn) != ' ' && breakColumn > 2) --breakColumn;
  const bool blankFound = t.at(line, breakColumn) == ' ';
  const int column = newLineColumn(p);
  // Without a usable blank the word is cut just before the margin.
  if (column >= breakColumn || !blankFound) breakColumn = e.rightMargin - 1;
  if (breakColumn > 1) {
    t.recomputeUsedLength(line);
    t.writeAt(line + 1, column, textFrom(t, line, breakColumn + 1));
    t.blankFrom(line, breakColumn + 1);
    t.recomputeUsedLength(line);
  }
  commitLine(p);
  ++e.cursorLine;
  t.recomputeUsedLength(e.cursorLine);
  e.cursorColumn = int16_t(std::max<int>(t.usedLength[e.cursorLine] + 1, e.leftMargin));
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  e.fileChanged = true;
  if (e.cursorLine > e.bottomLine) scrollDownOne(p);
  keepInView(p);
  redrawWindow(p);
}

void pressEnter(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.cursorLine >= kMaxLines) {
    drawCursorLine(p);
    return;
  }
  if (e.insertMode) {
    t.recomputeUsedLength(e.cursorLine);
    if (t.usedLength[e.cursorLine] > 0) {
      splitLine(p, core::keys::kEnter);
      return;
    }
    if (!insertLineBelow(p)) return;
    redrawWindow(p);
  }
  int column = newLineColumn(p);
  commitLine(p);
  ++e.cursorLine;
  e.cursorColumn = int16_t(column);
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  keepInView(p);
  drawCursorLine(p);
}

void splitLine(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int line = e.cursorLine;
  if (line >= kMaxLines) {
    screen::showMessage(p, kLineLimitReached);
    return;
  }
  t.recomputeUsedLength(line);
  const int used = t.usedLength[line];
  if (used < e.cursorColumn) {
    if (!insertLineBelow(p)) return;
    int indent = currentIndent(p, line);
    int column = e.autoIndent && indent + 1 > e.leftMargin ? indent + 1 : e.leftMargin;
    commitLine(p);
    ++e.cursorLine;
    e.cursorColumn = int16_t(column);
    keepInView(p);
    redrawWindow(p);
    return;
  }
  const std::string tail = textFrom(t, line, e.cursorColumn);
  const int next = t.usedLength[line + 1];
  const bool carry = key != core::keys::kEnter && int(tail.size()) + next < e.rightMargin &&
                     (next > 0 || line == t.lineCount);
  if (carry) {
    if (line == t.lineCount && !insertLineBelow(p)) return;
    int indent = currentIndent(p, line + 1);
    std::string joined = tail + " " + textFrom(t, line + 1, indent + 1);
    t.blankFrom(line + 1, indent + 1);
    t.writeAt(line + 1, indent + 1, joined);
  } else {
    if (!insertLineBelow(p)) return;
    t.writeAt(line + 1, std::max<int>(e.leftMargin, currentIndent(p, line) + 1), tail);
  }
  t.recomputeUsedLength(line + 1);
  if (line + 1 > e.bottomLine) scrollDownOne(p);
  t.blankFrom(line, e.cursorColumn);
  t.recomputeUsedLength(line);
  e.fileChanged = true;
  redrawWindow(p);
}

bool insertLineBelow(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  // Line 500 has no line below it that could take text.
  if (t.lineCount >= kMaxLines || e.cursorLine >= kMaxLines) {
    screen::showMessage(p, kLineLimitReached);
    return false;
  }
  // A cursor line typed below the text counts as text first, or the new
  // line would land beyond lineCount and be lost.
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  if (e.cursorLine + 1 <= t.lineCount) t.moveLinesDown(e.cursorLine + 1, t.lineCount);
  t.blankLine(e.cursorLine + 1);
  ++t.lineCount;
  if (e.blockStartLine > 0 && e.blockStartLine > e.cursorLine) {
    ++e.blockStartLine;
    ++e.blockEndLine;
  }
  e.fileChanged = true;
  return true;
}

}  // namespace editor
