#pragma once

namespace host::terminal {

// Thrown out of the event loop when a termination signal arrived, so that
// everything unwinds and the terminal is restored before the process ends.
struct SignalExit {
  int signal = 0;
};

// Ends the process as the signal would have (so the parent sees it).
[[noreturn]] void endBySignal(int signal);

}  // namespace host::terminal
