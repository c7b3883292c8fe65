#pragma once

namespace core { struct Program; }

namespace commands {

// The start-up sequence up to the editor's first redraw.
void startUp(core::Program& p);

}  // namespace commands
