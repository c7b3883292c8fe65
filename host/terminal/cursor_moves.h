#pragma once
#include <string>

namespace host::terminal {

// The shortest escape sequence that takes the terminal's cursor from
// (fromRow, fromColumn) to (row, column), all 0-based.  A negative from
// means the position is unknown (after a write into the last column, say):
// then only the absolute move will do.  Relative moves never rely on the
// terminal wrapping or on raw control bytes.
std::string cursorMove(int fromRow, int fromColumn, int row, int column);

}  // namespace host::terminal
