#pragma once
#include <cstdint>

namespace machine {

class Machine;

// Why the running code waits: for input (a key poll found nothing), or for
// time to pass (a tone, a pause).
enum class WaitKind { Input, Delay };

// Whatever drives the machine from outside: the real terminal and its
// clock, a pty bridge, or a test script with a fake clock.  The machine
// calls it whenever the running code waits; it delivers keys (INT 9) and
// timer ticks (INT 8) through the machine and returns once something
// happened or untilMs passed.
//
// untilMs is the clock time by which the code needs to run again: for an
// input wait the earliest of the machine's wake deadlines (WakeDeadlines,
// WakeDeadlines::kNever when nobody asked for one), for a delay its end.
// A host may sleep until then, or until input or a signal comes; it must
// call Machine::catchUpTimer() when it wakes, before it delivers anything,
// so that every tick slept through reaches the code first, as on a PC that
// ticked all along.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual void waitForEvents(Machine& m, int64_t untilMs, WaitKind kind) = 0;
};

// Thrown when the running program ends (DOS function 4Ch, or leaving).
struct ProgramExit {
  int code = 0;
};

}  // namespace machine
