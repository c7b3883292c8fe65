#include "tools/blocks/block_sum.h"

#include "tools/blocks/block_marks.h"
#include "tools/blocks/number_text.h"
#include "core/program.h"
#include "editor/redraw.h"

namespace blocks {

double sumOfLines(double result, std::string_view line) {
  // Only the first operator counts, "/" before "*"; a number in front of
  // it is ignored.
  if (size_t slash = line.find('/'); slash != std::string_view::npos) {
    const double divisor = readNumber(line.substr(slash + 1));
    return divisor != 0 ? result / divisor : result;
  }
  if (size_t star = line.find('*'); star != std::string_view::npos)
    return result * readNumber(line.substr(star + 1));
  return result + readNumber(line);
}

void blockSum(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (!blockMarked(e) || blockWidth(e) < 1) return;
  double result = 0;
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i)
    result = sumOfLines(result, t.line(i).substr(size_t(e.blockLeftColumn - 1), size_t(blockWidth(e))));
  t.writeAt(e.cursorLine, e.cursorColumn, numberText(result));
  t.recomputeUsedLength(e.cursorLine);
  // The result may be the first text on a line below the end of the text.
  if (t.lineCount < e.cursorLine) t.lineCount = e.cursorLine;
  e.fileChanged = true;
  editor::redrawWindow(p);
}

}  // namespace blocks
