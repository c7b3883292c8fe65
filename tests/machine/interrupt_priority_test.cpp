#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/hardware/clock.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/ports.h"
#include "support/case_name.h"

namespace {


// A bare machine whose timer and keyboard handlers log their entry; the
// first handler entered runs the case's script.
struct PriorityBench {
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  std::unique_ptr<machine::Machine> owned = std::make_unique<machine::Machine>(clock);
  machine::Machine& m = *owned;
  std::vector<std::string> log;
  std::function<void(int irq)> script;

  PriorityBench() {
    for (int irq : {0, 1}) {
      m.setVector(uint8_t(8 + irq), m.registerHandler("irq", [this, irq](machine::Registers&) {
        log.push_back("irq" + std::to_string(irq));
        if (script) {
          auto once = std::move(script);
          script = nullptr;
          once(irq);
        } else {
          eoi();
        }
      }));
    }
  }
  void eoi() { m.ports().out(machine::Ports::kPicCommand, machine::Ports::kEndOfInterrupt); }
};

struct PriorityCase {
  const char* name;
  int first, raisedInside;  // IRQ being served, IRQ raised by its handler
  bool sti, eoi;            // whether the handler enables interrupts, acknowledges
  std::vector<std::string> expected;
};

class InterruptPriority : public ::testing::TestWithParam<PriorityCase> {};

// An IRQ is taken at once only while interrupts are enabled and nothing of
// the same or higher priority (lower number) is in service; else it waits
// for the end-of-interrupt, or for the IRET of a handler that never sent one.
TEST_P(InterruptPriority, WaitsForTheSameOrHigherPriorityInService) {
  const PriorityCase& c = GetParam();
  PriorityBench b;
  b.script = [&](int) {
    b.m.raiseIrq(c.raisedInside);
    if (c.sti) b.m.sti();
    b.log.push_back("raised");
    if (c.eoi) b.eoi();
    b.log.push_back("done");
  };
  b.m.raiseIrq(c.first);
  EXPECT_EQ(b.log, c.expected);
  EXPECT_EQ(b.m.irqsInService(), 0);
  EXPECT_TRUE(b.m.interruptsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptPriority,
    ::testing::Values(
        PriorityCase{"KeyboardWaitsForTheTimersEoi", 0, 1, true, true, {"irq0", "raised", "irq1", "done"}},
        PriorityCase{"TimerNestsInTheKeyboardHandler", 1, 0, true, true, {"irq1", "irq0", "raised", "done"}},
        PriorityCase{"TimerWaitsForItsOwnEoi", 0, 0, true, true, {"irq0", "raised", "irq0", "done"}},
        PriorityCase{"KeyboardWaitsForTheIretWithInterruptsOff", 0, 1, false, true,
                     {"irq0", "raised", "done", "irq1"}},
        PriorityCase{"WithoutEoiTheIretEndsTheService", 0, 1, true, false, {"irq0", "raised", "done", "irq1"}},
        PriorityCase{"TimerNestsWithoutTheKeyboardsEoi", 1, 0, true, false,
                     {"irq1", "irq0", "raised", "done"}}),
    testing_support::CaseName());

TEST(InterruptPriority, BothPendingTheTimerGoesFirst) {
  PriorityBench b;
  b.m.cli();
  b.m.raiseIrq(1);
  b.m.raiseIrq(0);
  EXPECT_TRUE(b.log.empty());
  b.m.sti();
  EXPECT_EQ(b.log, (std::vector<std::string>{"irq0", "irq1"}));
}

}  // namespace
