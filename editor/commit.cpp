#include "editor/commit.h"

#include <string>

#include "core/program.h"
#include "editor/redraw.h"
#include "screen/status_line.h"

namespace editor {

void commitLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  // The armed alarm is checked here while awake; that check joins with the
  // alarm delivery.
  if (!e.lineDirty) return;
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  t.recomputeUsedLength(e.cursorLine);
  if (e.lineDrawSet != 0) drawCursorLine(p);
  e.lineDirty = false;
}

void resetBuffer(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  for (int i = 1; i <= t.lineCount && i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  e.cursorLine = 1;
  e.cursorColumn = e.leftMargin;
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  t.lineCount = 1;
  e.blockStartLine = e.blockEndLine = e.blockLeftColumn = e.blockRightColumn = 0;
  e.lineDirty = false;
  e.fileChanged = false;
  // A sectioned load keeps its names; that case joins with file loading.
  e.fileName = "";
  screen::setStatusField(p, screen::status::kFileField, "<NO NAME>" + std::string(17, ' '));
}

}  // namespace editor
