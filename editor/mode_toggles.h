#pragma once

namespace core { struct Program; }

namespace editor {

void toggleInsert(core::Program& p);      // Ins
void toggleWordWrap(core::Program& p);    // Alt-W
void toggleAutoIndent(core::Program& p);  // Alt-I
void toggleCapitalize(core::Program& p);  // Alt-T
// Alt-J: asks for both margins until they are valid.
void setMargins(core::Program& p);

}  // namespace editor
