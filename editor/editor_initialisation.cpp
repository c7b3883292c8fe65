#include "editor/editor_initialisation.h"

#include <string>

#include "core/program.h"
#include "core/run_mode.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace editor {

void initialiseEditor(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  screen::colors(p).derive();
  e.cursorColumn = e.leftMargin;
  e.cursorLine = 1;
  t.lineCount = 1;
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  t.lineWidth = core::TextBuffer::kFullWidth;
  for (int i = 1; i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  t.setLine(core::TextBuffer::kMarkerLine, std::string(27, ' ') + std::string(core::kLimitMarkerText));
  p.platform.screen.setTextMode80();
  screen::setCursorShapesForAdapter(p);
  screen::statusLine(p);
  screen::setStatusField(p, screen::status::kLeftMargin, screen::threeDigits(e.leftMargin));
  screen::setStatusField(p, screen::status::kRightMargin, screen::threeDigits(e.rightMargin));
  e.wordWrap = true;
  e.autoIndent = true;
  p.platform.screen.showCursor(true);
  if (p.data.get<core::RunMode>().resident) {
    const screen::ColorScheme& c = screen::colors(p);
    screen::ScreenWriter(p).write(std::string(80, ' '), 0, 25, 1, c.highlightAttr);
    p.platform.screen.setCursor(25, 23);
    p.platform.screen.consoleWrite("Press Ctrl-Alt-E to pop up Veldrix.", c.highlightAttr);
  }
}

}  // namespace editor
