#pragma once

#include "core/editor_state.h"

namespace core { struct Program; }

namespace blocks {

constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 80;

inline bool blockMarked(const core::EditorState& e) { return e.blockStartLine > 0; }
// Columns 1 to 80: a range of whole lines.  Anything narrower is a
// rectangle of characters.
inline bool isLineBlock(const core::EditorState& e) {
  return e.blockLeftColumn <= kFirstColumn && e.blockRightColumn >= kLastColumn;
}
inline int blockLines(const core::EditorState& e) { return e.blockEndLine - e.blockStartLine + 1; }
inline int blockWidth(const core::EditorState& e) { return e.blockRightColumn - e.blockLeftColumn + 1; }

// Alt-L: the first press marks the cursor line, later presses move the
// nearer end of the block to it.
void markLineBlock(core::Program& p);
// Alt-B: the first press marks the cursor cell, later presses move the
// edges the cursor is nearest to, or stretch the block to it.
void markColumnBlock(core::Program& p);
// Alt-U.
void unmarkBlock(core::Program& p);
// Forgets the marks without redrawing (for commands that redraw anyway).
void clearBlockMarks(core::EditorState& e);

// A block command that writes into lines below the last line of the text
// makes them part of it.
void extendTextToBlock(core::Program& p);
// Moves the window so that the cursor line is on it.
void bringCursorIntoView(core::Program& p);

}  // namespace blocks
