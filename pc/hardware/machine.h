#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/hardware/clock.h"
#include "pc/hardware/event_source.h"
#include "pc/abi/far_pointer.h"
#include "pc/hardware/memory.h"
#include "pc/hardware/ports.h"
#include "pc/hardware/random.h"
#include "pc/abi/registers.h"
#include "pc/hardware/wake_deadlines.h"

namespace machine {

using Handler = std::function<void(Registers&)>;

// The simulated PC: memory, ports, the vector table with C++ handlers at
// far addresses, hardware interrupts, and the clock.  BIOS, DOS and EMS
// services are installed on it as handlers (see install* in their files).
class Machine {
 public:
  // Handlers live at unique addresses in this ROM segment.
  static constexpr uint16_t kHandlerSegment = 0xF000;
  static constexpr uint16_t kFirstHandlerOffset = 0x1000;
  static constexpr uint8_t kIretOpcode = 0xCF;

  explicit Machine(Clock& clock);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() { return memory_; }
  const Memory& memory() const { return memory_; }
  Ports& ports() { return ports_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }

  // --- handlers and vectors
  FarPtr registerHandler(std::string_view name, Handler h);
  bool isHandler(FarPtr p) const;
  std::string handlerName(FarPtr p) const;
  FarPtr vector(uint8_t n) const;
  void setVector(uint8_t n, FarPtr p);
  // INT n through the current vector table.
  void interrupt(uint8_t n, Registers& r);
  // Calls whatever the far pointer names (chaining to a previous handler).
  // An address with no handler behind it acts as a bare IRET.
  void callFar(FarPtr target, Registers& r);

  // --- hardware interrupts
  bool interruptsEnabled() const { return interruptsEnabled_; }
  void cli() { interruptsEnabled_ = false; }
  void sti();
  // IRQ 0 (timer) and 1 (keyboard): delivered at once unless masked at the
  // controller, interrupts are disabled, or an interrupt of the same or
  // higher priority is still in service (no end-of-interrupt yet); then
  // they wait.  The handler runs with interrupts disabled, as on the CPU.
  void raiseIrq(int irq);
  // The end-of-interrupt command: the highest IRQ in service is done.
  void endOfInterrupt();
  uint8_t irqsInService() const { return inService_; }

  // --- time and the outside world
  void setEventSource(EventSource* s) { source_ = s; }
  EventSource* eventSource() const { return source_; }
  // The running code waits for something to happen (a key, or the
  // earliest wake deadline; or untilMs, clock time, when that is earlier).
  void waitForEvent(int64_t untilMs = WakeDeadlines::kNever);
  // The running code waits for a span of clock time.
  void delayMs(int64_t ms);
  // The running code is busy but takes what has happened so far (keys
  // typed), without waiting.
  void pollEvents();
  // Raises IRQ 0 once for every tick boundary the clock has passed since
  // the last tick delivered, oldest first, so that a host may sleep and
  // still show the code every tick.  After a pause longer than
  // kMostReplayedTicks (a suspended host) only the last ones are replayed.
  void catchUpTimer();
  // Whether catchUpTimer() would raise a tick now.
  bool timerTickDue() const;
  // DOS set the date or time: the timer counts on from the new time.
  void clockWasSet();
  // Ticks since midnight for the clock's present time.
  uint32_t ticksNow();
  // Ticks since midnight of the tick being delivered (what INT 8 stores).
  uint32_t deliveredTick() const;
  // The clock time at which the next tick falls due.
  int64_t nextTickMs();
  // The clock time at which tick number `tick` of the present day begins.
  int64_t tickStartMs(uint32_t tick);
  WakeDeadlines& wakeDeadlines() { return deadlines_; }

  // More than any counter of the BIOS or the kernel can tell apart.
  static constexpr int64_t kMostReplayedTicks = 4096;

  // --- bookkeeping the hosts and tests read
  uint64_t interruptCount(uint8_t n) const { return interruptCounts_[n]; }

 private:
  void deliverPending();

  Clock& clock_;
  Memory memory_;
  Ports ports_;
  Random random_;
  EventSource* source_ = nullptr;
  std::vector<Handler> handlers_;
  std::vector<std::string> handlerNames_;
  bool interruptsEnabled_ = true;
  uint8_t pendingIrqs_ = 0;
  uint8_t inService_ = 0;
  // Ticks counted from day 0 of the clock: the last one delivered.
  int64_t deliveredTicks_ = 0;
  WakeDeadlines deadlines_;
  uint64_t interruptCounts_[256] = {};
};

}  // namespace machine
