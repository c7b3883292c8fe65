#include "editor/mode_toggles.h"

#include <algorithm>

#include "core/numeric_value.h"
#include "core/program.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"
#include "screen/status_line.h"

namespace editor {

namespace {

void showMark(core::Program& p, int column, bool on, char mark) {
  screen::setStatusField(p, column, on ? std::string_view(&mark, 1) : std::string_view(" "));
  screen::updateStatusLine(p);
  screen::click(p);
}

}  // namespace

void toggleInsert(core::Program& p) {
  core::EditorState& e = p.editor;
  e.insertMode = !e.insertMode;
  if (e.insertMode)
    screen::setInsertCursor(p);
  else
    screen::setOvertypeCursor(p);
}

void toggleWordWrap(core::Program& p) {
  p.editor.wordWrap = !p.editor.wordWrap;
  showMark(p, screen::status::kWrapMark, p.editor.wordWrap, 'W');
}

void toggleAutoIndent(core::Program& p) {
  // The indent is measured when a new line needs it, so there is no
  // remembered indent to clear here.
  p.editor.autoIndent = !p.editor.autoIndent;
  showMark(p, screen::status::kIndentMark, p.editor.autoIndent, 'I');
}

void toggleCapitalize(core::Program& p) {
  p.editor.autoCapitalize = !p.editor.autoCapitalize;
  showMark(p, screen::status::kCapitalMark, p.editor.autoCapitalize, 'K');
}

void setMargins(core::Program& p) {
  core::EditorState& e = p.editor;
  // Escape is no way out: an empty answer reads as 0 and is asked again.
  for (;;) {
    int left = core::numericInteger(screen::inputLine(p, "Left margin: ").text);
    if (left < 1 || left > 80) continue;
    e.leftMargin = int16_t(left);
    int right = core::numericInteger(screen::inputLine(p, "Right margin: ").text);
    if (right < left + 2 || right > 80) continue;
    e.rightMargin = int16_t(right);
    break;
  }
  e.cursorColumn = std::clamp(e.cursorColumn, e.leftMargin, e.rightMargin);
  screen::setStatusField(p, screen::status::kLeftMargin, screen::threeDigits(e.leftMargin));
  screen::setStatusField(p, screen::status::kRightMargin, screen::threeDigits(e.rightMargin));
}

}  // namespace editor
