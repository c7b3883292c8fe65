/*
 * Switches a line drawing set on or off and shows its state in the status line. Switching on with
 * a block marked leads on to drawBox, after a question.
 */
#include "tools/blocks/line_drawing.h"

#include <string>

#include "tools/blocks/block_marks.h"
#include "tools/blocks/box_drawing.h"
#include "core/key_codes.h"
#include "core/program.h"
#include "editor/line_drawing.h"
#include "screen/prompt_line.h"
#include "screen/status_line.h"

namespace blocks {

namespace {

namespace k = core::keys;

constexpr int kCross = 5;

void showSetInStatusLine(core::Program& p, uint8_t c) {
  screen::setStatusField(p, screen::status::kLineDraw, std::string(1, char(c)));
  screen::showStatusLine(p);
}

}  // namespace

void lineDrawKey(core::Program& p, uint8_t scanCode) {
  core::EditorState& e = p.editor;
  editor::LineDrawState& s = editor::lineDrawState(p);
  if (scanCode < k::kAlt1 || scanCode >= k::kAlt1 + editor::LineDrawState::kSets) return;
  // The stored scan code doubles as the on flag, so the same key again means off and 0 means no
  // set.
  if (e.lineDrawSet == scanCode) {
    e.lineDrawSet = 0;
    for (uint8_t& c : s.elements) c = ' ';
    showSetInStatusLine(p, ' ');
    return;
  }
  e.lineDrawSet = scanCode;
  for (int n = 1; n <= editor::LineDrawState::kElements; ++n) s.elements[n - 1] = editor::boxSetElement(scanCode, n);
  showSetInStatusLine(p, editor::boxElement(p, kCross));
  if (!blockMarked(e)) return;
  const platform::Key answer = screen::askKey(p, "Draw box inside edges of block? (Y/n) ");
  // Refusing only skips the box: the set chosen above stays on and the block stays marked. Other
  // answers draw it.
  if (screen::isEscape(answer) || answer.character == 'N') return;
  drawBox(p);
}

}  // namespace blocks
