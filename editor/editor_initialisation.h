#pragma once

namespace core { struct Program; }

namespace editor {

// The editor's own initialisation (colours, text, screen, status line).
void initialiseEditor(core::Program& p);

}  // namespace editor
