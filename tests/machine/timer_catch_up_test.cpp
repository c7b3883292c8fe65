#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/clock.h"
#include "pc/hardware/machine.h"
#include "pc/pc.h"
#include "support/case_name.h"

namespace {

namespace bda = machine::bda;

constexpr int64_t kMsPerDay = 86400000;
constexpr uint8_t kTimerVector = 8;

// The first millisecond at which n ticks have passed since midnight.
int64_t msAtTick(int64_t n) { return (n * kMsPerDay + bda::kTicksPerDay - 1) / bda::kTicksPerDay; }

struct CatchUpCase {
  const char* name;
  int64_t startTick;  // since midnight
  int64_t pauseTicks;
  uint64_t timerInterrupts;
};

class TimerCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

// Every tick boundary passed raises IRQ 0 once, oldest first, so that a
// host that slept shows the code every tick; a pause longer than any
// counter can tell apart (a suspended host) replays its last
// kMostReplayedTicks; a clock set back raises nothing and counts on from
// the new time.
TEST_P(TimerCatchUp, RaisesOneTimerInterruptPerTickSleptThrough) {
  const CatchUpCase& c = GetParam();
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 0, 0, 0, 0, 2}};
  const int64_t midnight = clock.wallMs();
  clock.setMs(midnight + msAtTick(c.startTick));
  auto m = std::make_unique<machine::Machine>(clock);
  clock.setMs(midnight + msAtTick(c.startTick + c.pauseTicks));
  m->catchUpTimer();
  EXPECT_EQ(m->interruptCount(kTimerVector), c.timerInterrupts);
  // Afterwards the count goes on from the present tick.
  clock.setMs(midnight + msAtTick(c.startTick + c.pauseTicks + 3));
  m->catchUpTimer();
  EXPECT_EQ(m->interruptCount(kTimerVector), c.timerInterrupts + 3);
}

constexpr int64_t kTicksPerDay = bda::kTicksPerDay;
constexpr uint64_t kReplayed = uint64_t(machine::Machine::kMostReplayedTicks);

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerCatchUp,
    ::testing::Values(CatchUpCase{"NoTickPassed", 1000, 0, 0}, CatchUpCase{"OneTick", 1000, 1, 1},
                      CatchUpCase{"OneSecond", 1000, 18, 18}, CatchUpCase{"ThirtySixTicks", 1000, 36, 36},
                      CatchUpCase{"ThirtySevenTicks", 1000, 37, 37},
                      CatchUpCase{"AMinute", 1000, 1092, 1092},
                      CatchUpCase{"AsManyAsAreReplayed", 1000, kReplayed, kReplayed},
                      CatchUpCase{"AnHourReplaysTheLastOnes", 1000, 65543, kReplayed},
                      CatchUpCase{"OverMidnight", kTicksPerDay - 5, 10, 10},
                      CatchUpCase{"ADayAndMoreReplaysTheLastOnes", 1000, kTicksPerDay + 5, kReplayed},
                      CatchUpCase{"ClockSetBack", 5000, -2000, 0}),
    testing_support::CaseName());

// After any pause the BIOS shows the clock: the tick count at 0040:006C is
// the clock's, and a pause over midnight leaves the midnight flag set,
// however many ticks were replayed.
TEST(TimerCatchUp, TickCountAndMidnightFlagComeFromTheClock) {
  struct Case {
    const char* name;
    machine::DateTime from, to;
    bool midnight;
  } cases[] = {
      {"a few seconds", {2026, 12, 22, 10, 0, 0, 0, 2}, {2026, 12, 22, 10, 0, 5, 0, 2}, false},
      {"two hours", {2026, 12, 22, 10, 0, 0, 0, 2}, {2026, 12, 22, 12, 0, 0, 0, 2}, false},
      {"over midnight, briefly", {2026, 12, 22, 23, 59, 58, 0, 2}, {2026, 12, 23, 0, 0, 3, 0, 3}, true},
      {"over midnight, for hours", {2026, 12, 22, 22, 0, 0, 0, 2}, {2026, 12, 23, 2, 0, 0, 0, 3}, true},
  };
  for (const Case& c : cases) {
    machine::FakeClock clock{c.from};
    machine::Pc pc(clock);
    clock.set(c.to);
    pc.machine.catchUpTimer();
    const machine::Memory& mem = pc.machine.memory();
    EXPECT_EQ(mem.read32(bda::kSegment, bda::kTickCount), pc.machine.ticksNow()) << c.name;
    EXPECT_EQ(mem.read8(bda::kSegment, bda::kMidnightFlag) != 0, c.midnight) << c.name;
  }
}

}  // namespace
