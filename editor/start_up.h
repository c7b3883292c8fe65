#pragma once

namespace core { struct Program; }

namespace editor {

// The start-up sequence up to the editor's first redraw.
void startUp(core::Program& p);
// The editor's own initialisation (colours, text, screen, status line).
void initialiseEditor(core::Program& p);

}  // namespace editor
