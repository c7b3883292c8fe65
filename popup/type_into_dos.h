#pragma once

namespace core { struct Program; }

namespace popup {

// Alt-5: the block or the cursor line to the interrupted program, then sleep.
void typeIntoDos(core::Program& p);

}  // namespace popup
