#pragma once

namespace core { struct Program; }

namespace popup {

// Leaves the foreground.  A program that is not resident clears the screen
// and ends here (machine::ProgramExit with code 0); a resident one returns
// once it has been woken again.
void goToSleep(core::Program& p);

}  // namespace popup
