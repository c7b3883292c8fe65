#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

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

// Every tick boundary passed raises IRQ 0 once, up to 36 of them (two
// seconds); a longer pause (a suspended host) counts as a single tick, and
// a clock set back raises nothing and counts on from the new time.
TEST_P(TimerCatchUp, RaisesOneTimerInterruptPerTickUpTo36) {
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

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerCatchUp,
    ::testing::Values(CatchUpCase{"NoTickPassed", 1000, 0, 0}, CatchUpCase{"OneTick", 1000, 1, 1},
                      CatchUpCase{"OneSecond", 1000, 18, 18}, CatchUpCase{"ThirtySixTicks", 1000, 36, 36},
                      CatchUpCase{"ThirtySevenTicksCountAsOne", 1000, 37, 1},
                      CatchUpCase{"AnHourCountsAsOne", 1000, 65543, 1},
                      CatchUpCase{"OverMidnight", kTicksPerDay - 5, 10, 10},
                      CatchUpCase{"ADayAndMoreCountsAsOne", 1000, kTicksPerDay + 5, 1},
                      CatchUpCase{"ClockSetBack", 5000, -2000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
