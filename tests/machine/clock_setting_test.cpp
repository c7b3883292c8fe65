#include <gtest/gtest.h>

#include <stdexcept>

#include "pc/hardware/clock.h"
#include "pc/hardware/clock_setting.h"

namespace {

using machine::Clock;
using machine::DateTime;

TEST(ClockSetting, ReadsADateAndTimeAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
    DateTime expected;
  };
  const Case cases[] = {
      {"1989-03-15 14:29:50", true, {1989, 3, 15, 14, 29, 50}},
      {"1989-03-15 14:29", true, {1989, 3, 15, 14, 29, 0}},
      {"2024-02-29T23:59:59", true, {2024, 2, 29, 23, 59, 59}},
      {"2023-02-29 10:00:00", false, {}},  // no such day
      {"1979-12-31 10:00:00", false, {}},  // before DOS's first year
      {"1989-13-01 10:00:00", false, {}},
      {"1989-03-15 24:00:00", false, {}},
      {"1989-03-15 14:60", false, {}},
      {"1989-3-15 14:29:50", false, {}},
      {"1989-03-15", false, {}},
      {"yesterday", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto ms = machine::parseClockSetting(c.text);
    ASSERT_EQ(ms.has_value(), c.valid);
    if (!c.valid) continue;
    DateTime t = Clock::breakDown(*ms);
    EXPECT_EQ(t.year, c.expected.year);
    EXPECT_EQ(t.month, c.expected.month);
    EXPECT_EQ(t.day, c.expected.day);
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
  }
}

TEST(ClockSetting, TheClockStartsThereAndRunsOn) {
  machine::FakeClock source({2026, 12, 23, 9, 0, 0});
  machine::startClockFromEnvironment(source, "1989-03-15 14:29:50");
  EXPECT_EQ(source.now().hour, 14);
  EXPECT_EQ(source.now().second, 50);
  source.advance(15000);
  DateTime t = source.now();
  EXPECT_EQ(t.year, 1989);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(t.second, 5);
  EXPECT_EQ(t.weekday, 3) << "15 March 1989 was a Wednesday";
}

TEST(ClockSetting, UnsetLeavesTheClockAndNonsenseIsAnError) {
  machine::FakeClock source({2026, 12, 23, 9, 0, 0});
  machine::startClockFromEnvironment(source, nullptr);
  machine::startClockFromEnvironment(source, "");
  EXPECT_EQ(source.now().year, 2026);
  EXPECT_THROW(machine::startClockFromEnvironment(source, "1989-03-15 25:00"), std::runtime_error);
  EXPECT_EQ(source.now().year, 2026);
}

}  // namespace
