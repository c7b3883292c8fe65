#include "screen/prompt_field.h"

#include <string>

#include "core/line_scan.h"
#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace screen {

namespace {

// Auto-capitalise works in the field as in the text: a small letter typed
// right after a word delimiter.
uint8_t capitalised(core::Program& p, uint8_t key) {
  const core::EditorState& e = p.editor;
  if (!e.autoCapitalize || key < 'a' || key > 'z') return key;
  int column = e.cursorColumn > 1 ? e.cursorColumn - 1 : 1;
  return core::isWordDelimiter(p.text.at(0, column)) ? uint8_t(key - 'a' + 'A') : key;
}

}  // namespace

void typeIntoField(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  key = capitalised(p, key);
  if (e.insertMode)
    t.insertChar(0, e.cursorColumn, key, t.lineWidth);
  else
    t.at(0, e.cursorColumn) = key;
  t.recomputeUsedLength(0);
  if (e.cursorColumn < t.lineWidth) ++e.cursorColumn;
}

void backspaceInField(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (e.cursorColumn <= 1) return;
  t.deleteChar(0, e.cursorColumn - 1, t.lineWidth);
  --e.cursorColumn;
  t.recomputeUsedLength(0);
}

void drawField(core::Program& p) {
  const core::TextBuffer& t = p.text;
  const PromptField& field = p.data.get<PromptField>();
  std::string text(t.line(0).substr(0, t.lineWidth));
  if (field.masked)
    for (int i = 0; i < t.usedLength[0] && i < int(text.size()); ++i) text[i] = kMaskCharacter;
  ScreenWriter(p).write(text, 0, p.platform.screen.cursorRow(), field.firstColumn, colors(p).normalAttr);
}

}  // namespace screen
