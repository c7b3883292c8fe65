#pragma once
#include <cstdint>

namespace machine {

class Machine;

// Why the running code waits: for input (a key poll found nothing), or for
// time to pass (a tone, a pause).
enum class WaitKind { Input, Delay };

// Whatever drives the machine from outside: the real terminal and its
// clock, or a test script with a fake clock.  The machine calls it whenever
// the running code waits; it delivers keys (INT 9) and timer ticks (INT 8)
// through the machine and returns once something happened or untilMs passed.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual void waitForEvents(Machine& m, int64_t untilMs, WaitKind kind) = 0;
};

// Thrown out of a wait when the script has nothing more to deliver.
struct ScriptFinished {};

// Thrown when the running program ends (DOS function 4Ch, or leaving).
struct ProgramExit {
  int code = 0;
};

}  // namespace machine
