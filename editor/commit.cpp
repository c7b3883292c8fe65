#include "editor/commit.h"

#include <cstring>

#include "core/load_state.h"
#include "core/program.h"
#include "core/text_source.h"
#include "editor/redraw.h"
#include "screen/status_line.h"

namespace editor {

void commitLine(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  // The kernel does not watch the clock while the program is awake: every
  // commit compares the armed alarm with it first, dirty line or not.
  if (p.checkAlarmDue) p.checkAlarmDue(p);
  if (!e.lineDirty) return;
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  t.recomputeUsedLength(e.cursorLine);
  if (e.lineDrawSet != 0) drawCursorLine(p);
  e.lineDirty = false;
}

void resetBuffer(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  // Every document line, not only 1 to lineCount: text typed below the last
  // line and never committed must not survive a reset.
  for (int i = 1; i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  e.cursorLine = 1;
  e.cursorColumn = e.leftMargin;
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  t.lineCount = 1;
  e.blockStartLine = e.blockEndLine = e.blockLeftColumn = e.blockRightColumn = 0;
  e.lineDirty = false;
  e.fileChanged = false;
  core::LoadState& load = core::loadState(p);
  if (!load.sectioned()) {
    core::textSource(p) = core::TextSource{};
    e.fileName = "";
    load.sectionOutputName = "";
    screen::setFileField(p, screen::status::kNoName);
  }
}

}  // namespace editor
