#include <gtest/gtest.h>

#include "pc/hardware/clock.h"
#include "pc/hardware/machine.h"

namespace {

// A tick that pops a resident program up runs that program's waits (and
// their ticks) before it returns.  The ticks still owed from the burst it
// came in are delivered there, in their time, and not again after it.
TEST(TimerBurst, TicksOwedAreDeliveredOnceEvenWhenATickRunsTheMachineOn) {
  machine::FakeClock clock({2026, 12, 23, 10, 0, 0});
  machine::Machine m(clock);
  int ticks = 0, ticksAfterTheSession = -1;
  bool inSession = false;
  m.setVector(0x08, m.registerHandler("tick", [&](machine::Registers&) {
    ++ticks;
    if (ticks != 1 || inSession) return;
    // The first tick of the burst "pops up": acknowledged, interrupts on,
    // a second of the program's own waits.
    inSession = true;
    m.endOfInterrupt();
    m.sti();
    clock.advance(1000);
    m.catchUpTimer();
    inSession = false;
    ticksAfterTheSession = ticks;
  }));
  m.catchUpTimer();
  int before = ticks;
  uint32_t start = m.ticksNow();
  clock.advance(275);  // five ticks' worth
  m.catchUpTimer();
  ASSERT_GT(ticksAfterTheSession, 0);
  EXPECT_EQ(ticks, ticksAfterTheSession) << "no tick of the old burst after the session";
  EXPECT_EQ(ticks - before, int(m.ticksNow() - start)) << "every tick the clock passed, once";
}

}  // namespace
