#include "tools/blocks/block_fill.h"

#include <cstring>

#include "tools/blocks/block_marks.h"
#include "tools/blocks/block_save.h"
#include "core/program.h"
#include "editor/redraw.h"
#include "screen/prompt_line.h"

namespace blocks {

void fillBlock(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (!blockMarked(e)) return;
  saveBlockToLineBuffer(p, BlockSource::Block);
  const platform::Key answer = screen::askKey(p, "Enter character to Fill block with: ");
  // An extended key has no character to fill with (it would put character
  // 0 into the text); it cancels like Escape.
  if (screen::isEscape(answer) || answer.extended()) return;
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i) {
    std::memset(t.lines[i] + e.blockLeftColumn - 1, answer.character, size_t(blockWidth(e)));
    t.recomputeUsedLength(i);
  }
  extendTextToBlock(p);
  e.fileChanged = true;
  editor::redrawWindow(p);
}

}  // namespace blocks
