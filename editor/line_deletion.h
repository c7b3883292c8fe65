#pragma once

namespace core { struct Program; }

namespace editor {

// Backspace: deletes left of the cursor; never joins lines.
void backspace(core::Program& p);
// Del: deletes under the cursor, or after the end of the text pulls up the
// words of the next line that fit.
void deleteCharacter(core::Program& p);
// Ctrl-End.
void deleteToEndOfLine(core::Program& p);
// Alt-D: deletes the cursor line (saved to the line buffer).
void deleteLine(core::Program& p);

}  // namespace editor
