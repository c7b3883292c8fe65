#pragma once

namespace machine {

class Clock;
struct Registers;

// Functions 2Ah get date, 2Bh set date, 2Ch get time, 2Dh set time.  The
// set functions move the machine's clock (AL = 0), or refuse an invalid
// date or time (AL = FFh) and change nothing.
void dosDateTimeCall(Clock& clock, Registers& r);

}  // namespace machine
