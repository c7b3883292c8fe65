#pragma once

namespace core { struct Program; }

namespace filemanager {

// Sorts lines 1 to lineCount by their text from column to the line's end.
void sortLines(core::Program& p, int column);

}  // namespace filemanager
