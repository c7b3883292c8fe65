#pragma once

namespace core { struct Program; }

namespace editor {

// Alt-R: reformats the paragraph from the cursor line between the margins.
void reformatParagraph(core::Program& p);

}  // namespace editor
