#pragma once
#include <cstdint>

#include "platform/machine/event_source.h"
#include "platform/machine/pc.h"

namespace host::terminal {

// Drives the simulated PC from the real terminal: raw mode for as long as
// it lives, keys decoded into INT 9 strokes, timer ticks in real time, and
// the screen drawn from video memory.
class TerminalHost : public machine::EventSource {
 public:
  explicit TerminalHost(machine::Pc& pc);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind kind) override;
  // Draws what changed since the last frame.
  void render();

 private:
  machine::Pc& pc_;
};

}  // namespace host::terminal
