#pragma once

namespace core { struct Program; }

namespace popup {

// Leaves the foreground.  A program that is not resident clears the screen
// and ends here (machine::ProgramExit with code 0).  A resident one calls
// Activate (the first call installs it) and returns once it has been woken
// and the wake-up handled: the editor redrawn, a due alarm delivered (a
// keystroke alarm goes straight back to sleep), the Num/Caps indicator and
// the cursor shape refreshed.
//
// An installation the kernel refuses is reported and tried again after a
// key; when the retry fails too, the program gives the resident run up
// and goes on in the foreground as an ordinary program, so that the same
// failure does not come round for ever.
void goToSleep(core::Program& p);

}  // namespace popup
