#include "editor/line_deletion.h"

#include <algorithm>
#include <string>

#include "core/program.h"
#include "editor/cursor_movement.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"

namespace editor {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;

// The first change to a line on this visit saves it as it was.
void saveBeforeFirstChange(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.lineDirty) return;
  e.lineDirty = true;
  pushLine(p, p.text.line(e.cursorLine));
}

// Del after the end of the text: pull up the words of the next line that
// fit, then drop the next line when it is left blank.
void joinNextLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int line = e.cursorLine, next = line + 1;
  if (t.usedLength[next] > 0) {
    int limit = e.cursorColumn <= e.rightMargin ? e.rightMargin : t.lineWidth;
    int room = limit - e.cursorColumn + 2;
    const int indent = currentIndent(p, next);
    auto charAt = [&](int column) { return column >= 1 && column <= kWidth ? t.at(next, column) : uint8_t(' '); };
    // Whole words only; a first word that does not fit gives one character.
    while (charAt(room + indent) != ' ' && room > 1) --room;
    const std::string_view nextText = t.line(next);
    const int taken = std::min(room, kWidth - indent);
    t.writeAt(line, e.cursorColumn, nextText.substr(indent, taken));
    t.recomputeUsedLength(line);
    drawCursorLine(p);
    std::string rest = indent + taken < kWidth ? std::string(nextText.substr(indent + taken)) : std::string();
    t.blankFrom(next, indent + 1);
    t.writeAt(next, indent + 1, rest);
    t.recomputeUsedLength(next);
    drawLine(p, next);
  }
  if (t.usedLength[next] == 0 && next <= t.lineCount) {
    t.moveLinesUp(next + 1, t.lineCount);
    t.blankLine(t.lineCount);
    --t.lineCount;
    redrawWindow(p);
  }
  e.fileChanged = true;
}

}  // namespace

void backspace(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.cursorColumn <= 1) return;
  t.deleteChar(e.cursorLine, e.cursorColumn - 1, t.lineWidth);
  --e.cursorColumn;
  t.recomputeUsedLength(e.cursorLine);
  e.fileChanged = true;
  drawCursorLine(p);
}

void deleteCharacter(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  saveBeforeFirstChange(p);
  const int used = t.usedLength[e.cursorLine];
  if (e.cursorColumn < used || (t.at(e.cursorLine, e.cursorColumn) != ' ' && e.cursorColumn >= used)) {
    t.deleteChar(e.cursorLine, e.cursorColumn, kWidth);
    t.recomputeUsedLength(e.cursorLine);
    e.fileChanged = true;
    drawCursorLine(p);
    return;
  }
  if (e.cursorLine >= t.lineCount) return;
  joinNextLine(p);
}

void deleteToEndOfLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  saveBeforeFirstChange(p);
  t.blankFrom(e.cursorLine, e.cursorColumn);
  t.recomputeUsedLength(e.cursorLine);
  e.fileChanged = true;
  drawCursorLine(p);
}

void deleteLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  const int line = e.cursorLine;
  if (line > t.lineCount) {
    // Below the text: only blanked, nothing saved.
    t.blankLine(line);
    e.lineDirty = false;
    drawCursorLine(p);
    return;
  }
  pushLine(p, t.line(line));
  if (line <= e.blockEndLine) {
    --e.blockEndLine;
    if (line < e.blockStartLine) --e.blockStartLine;
  }
  t.moveLinesUp(line + 1, t.lineCount);
  t.blankLine(t.lineCount);
  for (int n = line; n <= e.bottomLine; ++n) drawLine(p, n);
  --t.lineCount;
  e.lineDirty = false;
  e.fileChanged = true;
}

}  // namespace editor
