#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "pc/hardware/clock.h"
#include "pc/hardware/machine.h"
#include "support/case_name.h"

namespace {

struct HandlerFailed : std::runtime_error {
  HandlerFailed() : std::runtime_error("handler failed") {}
};

struct UnwindBench {
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  std::unique_ptr<machine::Machine> owned = std::make_unique<machine::Machine>(clock);
  machine::Machine& m = *owned;
  int timerCalls = 0;
  bool timerThrows = true;

  UnwindBench() {
    // Enables interrupts, as a handler may, and fails before its IRET.
    m.setVector(0x60, m.registerHandler("failing", [this](machine::Registers&) {
      m.sti();
      throw HandlerFailed();
    }));
    m.setVector(8, m.registerHandler("timer", [this](machine::Registers&) {
      ++timerCalls;
      if (timerThrows) throw HandlerFailed();
    }));
  }
};

// A failure that unwinds through an interrupt (a program ending inside a
// hook, a test's exception) leaves the flag and the controller as IRET
// would have: otherwise the timer stays blocked for good.
TEST(InterruptUnwind, AHardwareInterruptLeavesTheControllerFree) {
  UnwindBench b;
  EXPECT_THROW(b.m.raiseIrq(0), HandlerFailed);
  EXPECT_TRUE(b.m.interruptsEnabled());
  EXPECT_EQ(b.m.irqsInService(), 0);
  b.timerThrows = false;
  b.m.raiseIrq(0);
  EXPECT_EQ(b.timerCalls, 2);
}

struct SoftwareCase {
  const char* name;
  bool enabledBefore;
};

class SoftwareInterruptUnwind : public ::testing::TestWithParam<SoftwareCase> {};

TEST_P(SoftwareInterruptUnwind, GivesTheCallerItsOwnFlagBack) {
  UnwindBench b;
  if (!GetParam().enabledBefore) b.m.cli();
  machine::Registers r;
  EXPECT_THROW(b.m.interrupt(0x60, r), HandlerFailed);
  EXPECT_EQ(b.m.interruptsEnabled(), GetParam().enabledBefore);
  // A timer tick raised now is held exactly while the caller's flag is off.
  b.timerThrows = false;
  b.m.raiseIrq(0);
  EXPECT_EQ(b.timerCalls, GetParam().enabledBefore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareInterruptUnwind,
                         ::testing::Values(SoftwareCase{"InterruptsOff", false}, SoftwareCase{"InterruptsOn", true}),
                         testing_support::CaseName());

}  // namespace
