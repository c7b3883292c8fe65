#include <gtest/gtest.h>

#include "interrupted_program.h"
#include "kernel/alarm_clock.h"
#include "kernel_fixture.h"
#include "pc/abi/key_stroke.h"

namespace {

using machine::DateTime;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
namespace scan = machine::scan;
namespace mod = machine::mod;

constexpr int16_t kAlarm = int16_t(kernel::WakeReason::Alarm);
constexpr int64_t kMinute = 60000;

KernelRig::Options startingAt(DateTime t) {
  KernelRig::Options o;
  o.start = t;
  return o;
}

void arm(KernelRig& rig, int16_t month, int16_t day, int16_t hour, int16_t minute) {
  kernel::armAlarm(rig.program, {month, day, hour, minute});
}

// Moves the machine's clock on, as a host would after a pause; the next
// wake replays the ticks of the pause (the last of a very long one).
void jumpTo(KernelRig& rig, DateTime t) { rig.clock.set(t); }

TEST(Alarm, NoYearIsKeptSoAnEarlierDayOfTheYearIsDueAtOnce) {
  struct Case {
    DateTime today;
    int16_t month, day;
    bool dueAtOnce;
  };
  const Case cases[] = {
      {{2026, 12, 31, 10, 0, 0, 0, 4}, 1, 1, true},    // January 1 armed on December 31
      {{2026, 12, 30, 10, 0, 0, 0, 3}, 1, 2, true},    // January 2 armed on December 30
      {{2027, 1, 1, 10, 0, 0, 0, 5}, 12, 31, false},   // December 31 armed on January 1 waits
      {{2026, 12, 22, 10, 0, 0, 0, 2}, 12, 21, true},  // yesterday
      {{2026, 12, 22, 10, 0, 0, 0, 2}, 12, 23, false}, // tomorrow
  };
  for (const Case& c : cases) {
    KernelRig rig(startingAt(c.today));
    rig.goResident({.beforeInstall = [&] { arm(rig, c.month, c.day, 8, 0); }});
    InterruptedProgram shell(rig.pc);
    shell.start();
    rig.host.wait(5000).type("x");
    EXPECT_EQ(shell.readKey(), 'x');
    ASSERT_EQ(rig.wakes.size(), c.dueAtOnce ? 1u : 0u) << c.month << "/" << c.day;
    if (c.dueAtOnce) {
      EXPECT_EQ(rig.wakes[0].reason, kAlarm);
      EXPECT_EQ(rig.state().alarmBits, 0) << "the alarm is forgotten as it wakes";
    } else {
      EXPECT_EQ(rig.state().alarmBits, kernel::alarm::kArmed);
    }
  }
}

TEST(Alarm, ComesAfterTheQuietSecondFromTheIdleInterrupt) {
  KernelRig rig(startingAt({2026, 12, 31, 10, 0, 0, 0, 4}));
  int64_t installedAt = rig.clock.nowMs(), wokenAt = 0;
  rig.goResident({.beforeInstall = [&] { arm(rig, 1, 1, 8, 0); },
                  .onWake = [&](const Wake&) { wokenAt = rig.clock.nowMs(); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(3000).type("x");
  shell.readKey();
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_GE(wokenAt - installedAt, 18 * 54);
  EXPECT_LE(wokenAt - installedAt, 20 * 55);
}

TEST(Alarm, ForAnHourAlreadyPastTodayIsDueAtTheFirstTickAfterPopDown) {
  KernelRig rig(startingAt({2026, 12, 22, 9, 40, 0, 0, 2}));
  uint64_t ticksAtPopDown = 0, ticksAtAlarm = 0;
  rig.goResident({.onWake = [&](const Wake& w) {
    if (w.reason == kAlarm) {
      ticksAtAlarm = rig.pc.machine.interruptCount(0x08);
      return;
    }
    arm(rig, 12, 22, 9, 30);
    ticksAtPopDown = rig.pc.machine.interruptCount(0x08);
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(5 * kMinute).key(scan::kE, mod::kCtrl | mod::kAlt).wait(1000).type("x");
  shell.readKey();
  ASSERT_EQ(rig.wakes.size(), 2u);
  EXPECT_EQ(rig.wakes[1].reason, kAlarm);
  EXPECT_EQ(ticksAtAlarm - ticksAtPopDown, 1u);
}

TEST(Alarm, ForTomorrowFallsDueOnlyAfterADosCallInTheFirstHourAfterMidnight) {
  for (bool callInFirstHour : {true, false}) {
    KernelRig rig(startingAt({2026, 12, 22, 23, 59, 30, 0, 2}));
    int64_t wokenAt = 0;
    rig.goResident({.beforeInstall = [&] { arm(rig, 12, 23, 0, 10); },
                    .onWake = [&](const Wake&) { wokenAt = rig.clock.nowMs(); }});
    InterruptedProgram shell(rig.pc);
    shell.start();
    shell.compute(kMinute);  // past midnight, a program that never calls DOS
    EXPECT_EQ(rig.state().midnightBits, kernel::midnight::kSeen | kernel::midnight::kDateRefreshPending);
    if (callInFirstHour) {
      jumpTo(rig, {2026, 12, 23, 0, 5, 0, 0, 3});
      shell.compute(200);
      shell.dos(0x2C);  // any DOS call
      EXPECT_EQ(rig.state().alarmBits, kernel::alarm::kArmed | kernel::alarm::kDateReached);
    } else {
      jumpTo(rig, {2026, 12, 23, 0, 59, 30, 0, 3});
      shell.compute(kMinute);  // the first hour ends unrefreshed
      EXPECT_EQ(rig.state().midnightBits, 0);
      shell.dos(0x2C);
      EXPECT_EQ(rig.state().alarmBits, kernel::alarm::kArmed) << "too late: the date stays unknown";
    }
    jumpTo(rig, {2026, 12, 23, callInFirstHour ? 0 : 1, 9, 50, 0, 3});
    shell.compute(kMinute);
    if (callInFirstHour) {
      ASSERT_EQ(rig.wakes.size(), 1u);
      EXPECT_EQ(rig.wakes[0].reason, kAlarm);
      EXPECT_EQ(machine::Clock::breakDown(wokenAt).minute, 10);
      EXPECT_EQ(machine::Clock::breakDown(wokenAt).second, 0);
    } else {
      EXPECT_TRUE(rig.wakes.empty());
    }
  }
}

TEST(Alarm, SettingTheDateToTheAlarmsDayMakesItDue) {
  KernelRig rig(startingAt({2026, 12, 22, 10, 0, 0, 0, 2}));
  rig.goResident({.beforeInstall = [&] { arm(rig, 12, 25, 9, 0); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.compute(2000);
  EXPECT_TRUE(rig.wakes.empty());
  machine::Registers set;
  set.setAh(0x2B);
  set.cx = 2026;
  set.setDh(12);
  set.setDl(25);
  EXPECT_EQ(shell.dos(set).al(), 0) << "the date is set as asked";
  shell.compute(200);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kAlarm);
  EXPECT_EQ(rig.clock.now().day, 25);
}

TEST(Alarm, ArmedAloneWithoutAHotKeyInstallsAndWakes) {
  KernelRig rig(startingAt({2026, 12, 22, 10, 0, 0, 0, 2}));
  rig.goResident({.scan = 0, .shift = 0, .beforeInstall = [&] { arm(rig, 12, 22, 10, 1); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(3000).key(scan::kE, mod::kCtrl | mod::kAlt);
  EXPECT_EQ(shell.readKey(), 0) << "no hot key: Ctrl-Alt-E goes on";
  EXPECT_EQ(shell.readKey(), scan::kE);
  EXPECT_TRUE(rig.wakes.empty());
  shell.compute(kMinute);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kAlarm);
}

TEST(Alarm, ArmedWhileDosIsBusyTakesItsDayAsToday) {
  KernelRig rig(startingAt({2026, 12, 22, 11, 0, 0, 0, 2}));
  rig.goResident({.onWake = [&](const Wake& w) {
    if (w.reason == int16_t(kernel::WakeReason::HotKey)) {
      EXPECT_EQ(w.result, kernel::result::kAwakeDosBusy);
      arm(rig, 12, 30, 10, 0);
    }
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.compute(1500);
  rig.host.key(scan::kE, mod::kCtrl | mod::kAlt, 10);
  shell.insideDos(2000);
  ASSERT_EQ(rig.wakes.size(), 2u) << "the busy pop-up, then the alarm";
  EXPECT_EQ(rig.wakes[1].reason, kAlarm);
}

TEST(Alarm, DisarmedBeforeInstallationLeavesNothingToWakeOn) {
  KernelRig rig;
  EXPECT_THROW(rig.goResident({.scan = 0, .shift = 0, .beforeInstall = [&] {
                                arm(rig, 12, 22, 10, 1);
                                kernel::disarmAlarm(rig.program);
                              }}),
               machine::ProgramExit)
      << "the program logic gave up";
  EXPECT_EQ(rig.installResult, kernel::result::kNothingToWakeOn);
}

TEST(AlarmClock, MinutesFromTheTickCount) {
  EXPECT_EQ(kernel::minutesFromTicks(0), 0);
  EXPECT_EQ(kernel::minutesFromTicks(1092), 0);
  EXPECT_EQ(kernel::minutesFromTicks(1093), 1);
  EXPECT_EQ(kernel::minutesFromTicks(65542), 59);
  EXPECT_EQ(kernel::minutesFromTicks(65543), 60);
}

}  // namespace
