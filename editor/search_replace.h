#pragma once

namespace core { struct Program; }

namespace editor {

// Alt-S: find, or find and replace.
void searchAndReplace(core::Program& p);

}  // namespace editor
