// A host that sleeps until the next event or wake deadline and replays the
// ticks it slept through must look exactly like a PC that ticked all along:
// the same script is run both ways and the BIOS data area, the kernel's
// state and the timer's interrupt count are compared at every wake-up and
// at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "interrupted_program.h"
#include "kernel/alarm_clock.h"
#include "kernel_fixture.h"
#include "pc/abi/bios_data_area.h"
#include "pc/abi/key_stroke.h"

namespace {

using machine::DateTime;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
namespace bda = machine::bda;
namespace mod = machine::mod;
namespace scan = machine::scan;

constexpr uint8_t kCtrlAlt = mod::kCtrl | mod::kAlt;
constexpr uint16_t kBiosDataBytes = 0x100;

// Everything the program and the kernel can read that time could change.
struct Moment {
  int64_t tick = 0;  // of the clock: where within a tick a host wakes is no matter
  uint64_t timerInterrupts = 0;
  std::vector<uint8_t> biosData, kernelState;
  int16_t reason = 0, result = 0;
  bool operator==(const Moment&) const = default;
};

Moment capture(KernelRig& rig, const Wake& w = {}) {
  Moment m;
  m.tick = rig.clock.nowMs() * int64_t(bda::kTicksPerDay) / 86400000;
  m.timerInterrupts = rig.pc.machine.interruptCount(0x08);
  const uint8_t* b = rig.memory().at(bda::kSegment, 0);
  m.biosData.assign(b, b + kBiosDataBytes);
  const auto* k = reinterpret_cast<const uint8_t*>(&rig.state());
  m.kernelState.assign(k, k + sizeof(kernel::KernelState));
  m.reason = w.reason;
  m.result = w.result;
  return m;
}

// Where the two runs first part, for the failure message.
std::string firstDifference(const Moment& a, const Moment& b) {
  if (a.tick != b.tick) return "clock tick " + std::to_string(a.tick) + " vs " + std::to_string(b.tick);
  if (a.timerInterrupts != b.timerInterrupts)
    return "INT 8 count " + std::to_string(a.timerInterrupts) + " vs " + std::to_string(b.timerInterrupts);
  for (size_t i = 0; i < a.biosData.size(); ++i)
    if (a.biosData[i] != b.biosData[i]) return "BIOS data byte " + std::to_string(i);
  for (size_t i = 0; i < a.kernelState.size(); ++i)
    if (a.kernelState[i] != b.kernelState[i]) return "kernel state byte " + std::to_string(i);
  if (a.reason != b.reason || a.result != b.result) return "wake reason or result";
  return "";
}

struct Script {
  const char* name;
  DateTime start;
  // Before the installation, on the program's side (arming an alarm).
  std::function<void(KernelRig&)> beforeInstall;
  // Keys the awake program reads before it goes back to sleep.
  int keysWhileAwake;
  // The interrupted program's run, with the host's events queued.
  std::function<void(KernelRig&, InterruptedProgram&)> run;
};

std::vector<Moment> play(const Script& s, bool sleeping) {
  KernelRig::Options o;
  o.start = s.start;
  KernelRig rig(o);
  rig.host.sleeping(sleeping);
  std::vector<Moment> moments;
  rig.goResident({.beforeInstall = [&] { if (s.beforeInstall) s.beforeInstall(rig); },
                  .onWake = [&](const Wake& w) {
                    moments.push_back(capture(rig, w));
                    for (int i = 0; i < s.keysWhileAwake; ++i) {
                      while (!rig.platform.keyboard.readKeyNoWait()) rig.platform.keyboard.idle();
                      moments.push_back(capture(rig));
                    }
                  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  s.run(rig, shell);
  moments.push_back(capture(rig));
  return moments;
}

void arm(KernelRig& rig, int16_t month, int16_t day, int16_t hour, int16_t minute) {
  kernel::armAlarm(rig.program, {month, day, hour, minute});
}

TEST(SleepingHost, LooksToProgramAndKernelLikeAPcThatTickedAllAlong) {
  const DateTime morning{2026, 12, 22, 10, 0, 0, 0, 2};
  const Script scripts[] = {
      {"hot key 10 s after installation", morning, nullptr, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(10000).key(scan::kE, kCtrlAlt).wait(700).type("x");
         EXPECT_EQ(shell.readKey(), 'x');
       }},
      {"hot key in the quiet second reaches the shell", morning, nullptr, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(400).key(scan::kE, kCtrlAlt).wait(3000).type("y");
         EXPECT_EQ(shell.readKey(), 0);
         EXPECT_EQ(shell.readKey(), scan::kE);
         EXPECT_EQ(shell.readKey(), 'y');
       }},
      {"keys read while awake, then the quiet after pop-down", morning, nullptr, 2,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(5000).key(scan::kE, kCtrlAlt).wait(4000).type("a").wait(9000).type("b");
         rig.host.wait(100).key(scan::kE, kCtrlAlt).wait(30000).type("c").wait(100).type("d");
         rig.host.wait(20000).type("z");
         EXPECT_EQ(shell.readKey(), 'z');
       }},
      {"alarm three minutes ahead", morning, [](KernelRig& rig) { arm(rig, 12, 22, 10, 3); }, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(6 * 60000).type("x");
         EXPECT_EQ(shell.readKey(), 'x');
       }},
      {"alarm for an hour already past", morning, [](KernelRig& rig) { arm(rig, 12, 22, 9, 0); }, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(60000).type("x");
         EXPECT_EQ(shell.readKey(), 'x');
       }},
      {"external request in the last slot", morning, nullptr, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(7000)
             .then([&] { rig.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, 0xFFFF); })
             .wait(20000)
             .type("x");
         EXPECT_EQ(shell.readKey(), 'x');
       }},
      {"midnight passes while asleep, hot key after it", {2026, 12, 22, 23, 59, 40, 0, 2}, nullptr, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(45000).key(scan::kE, kCtrlAlt).wait(500).type("x");
         EXPECT_EQ(shell.readKey(), 'x');
       }},
      {"alarm just after midnight learnt from a DOS call", {2026, 12, 22, 23, 59, 0, 0, 2},
       [](KernelRig& rig) { arm(rig, 12, 23, 0, 2); }, 0,
       [](KernelRig& rig, InterruptedProgram& shell) {
         rig.host.wait(90000).type("a").wait(4 * 60000).type("b");
         EXPECT_EQ(shell.readKey(), 'a');
         EXPECT_EQ(shell.readKey(), 'b');
       }},
  };
  for (const Script& s : scripts) {
    std::vector<Moment> ticking = play(s, false);
    std::vector<Moment> sleeping = play(s, true);
    ASSERT_EQ(ticking.size(), sleeping.size()) << s.name << ": a different number of wake-ups";
    for (size_t i = 0; i < ticking.size(); ++i)
      EXPECT_EQ(firstDifference(ticking[i], sleeping[i]), "") << s.name << ", moment " << i;
  }
}

// The sleeping host wakes only when something is due: no deadline at the
// prompt with nothing armed, every tick while the kernel counts, the alarm's
// first tick when one is armed for later today.
TEST(SleepingHost, KernelAsksForAWakeOnlyWhenSomethingIsDue) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  machine::WakeDeadlines& d = rig.pc.machine.wakeDeadlines();
  int64_t duringQuiet = 0, idle = 0, armed = 0, expectedAlarm = 0;
  rig.host.sleeping()
      .then([&] { duringQuiet = d.earliest(rig.clock.nowMs()) - rig.pc.machine.nextTickMs(); }, 100)
      .then([&] { idle = d.earliest(rig.clock.nowMs()); }, 5000)
      .then(
          [&] {
            kernel::KernelState& s = rig.state();
            kernel::storeAlarm(s, 12, 22, 11, 30);
            s.alarmBits |= kernel::alarm::kArmed | kernel::alarm::kDateReached;
            armed = d.earliest(rig.clock.nowMs());
            expectedAlarm = rig.pc.machine.tickStartMs(kernel::firstTickOfMinute(11 * 60 + 30));
            kernel::forgetAlarm(s);
          },
          1)
      .type("x");
  EXPECT_EQ(shell.readKey(), 'x');
  EXPECT_EQ(duringQuiet, 0) << "every tick while the quiet second counts";
  EXPECT_EQ(idle, machine::WakeDeadlines::kNever);
  EXPECT_EQ(armed, expectedAlarm);
  EXPECT_EQ(kernel::minutesFromTicks(kernel::firstTickOfMinute(11 * 60 + 30)), 11 * 60 + 30);
  EXPECT_EQ(kernel::minutesFromTicks(kernel::firstTickOfMinute(11 * 60 + 30) - 1), 11 * 60 + 29);
}

}  // namespace
