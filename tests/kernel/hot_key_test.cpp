#include <gtest/gtest.h>

#include "interrupted_program.h"
#include "kernel_fixture.h"
#include "pc/abi/bios_data_area.h"
#include "pc/abi/key_stroke.h"

namespace {

using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
namespace bda = machine::bda;
namespace mod = machine::mod;
namespace scan = machine::scan;

constexpr uint8_t kCtrlAlt = mod::kCtrl | mod::kAlt;
constexpr int16_t kHotKey = int16_t(kernel::WakeReason::HotKey);
constexpr int64_t kTickMs = 55;

// Options for a rig that swaps to disk: D: holds the swap files.
KernelRig::Options diskRig() {
  KernelRig::Options o;
  o.swapDrive = true;
  return o;
}

void chooseDiskSwap(KernelRig& rig) {
  auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
  dir = "D:\\";
  auto& b = rig.program.data.get<kernel::KernelCallBlock>();
  b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
  kernel::kernelCall(rig.program);
  ASSERT_EQ(b.kernelResult, kernel::result::kOk);
}

TEST(HotKey, AtTheDosPromptPopsUpFromTheIdleInterruptAtOnce) {
  KernelRig rig;
  int64_t pressedAt = 0, wokenAt = 0;
  uint64_t ticksAtPress = 0;
  rig.goResident({.onWake = [&](const Wake&) {
    wokenAt = rig.clock.nowMs();
    EXPECT_EQ(rig.pc.machine.interruptCount(0x08), ticksAtPress) << "woken before any further tick";
    EXPECT_TRUE(rig.state().fromIdle);
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000)
      .then([&] {
        pressedAt = rig.clock.nowMs();
        ticksAtPress = rig.pc.machine.interruptCount(0x08);
      })
      .key(scan::kE, kCtrlAlt, 0)
      .wait(50)
      .type("x");
  EXPECT_EQ(shell.readKey(), 'x') << "the hot key itself never reaches the interrupted program";
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kHotKey);
  EXPECT_EQ(rig.wakes[0].videoMode, 3);
  EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwake);
  EXPECT_LT(wokenAt - pressedAt, kTickMs);
  // No Shift, Ctrl or Alt shows as held after the pop-up.
  EXPECT_EQ(rig.memory().read8(bda::kSegment, bda::kShiftFlags) & 0x0F, 0);
}

TEST(HotKey, WithinTheFirstSecondAfterInstallationReachesTheInterruptedProgram) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(500).key(scan::kE, kCtrlAlt);
  EXPECT_EQ(shell.readKey(), 0);
  EXPECT_EQ(shell.readKey(), scan::kE) << "Alt-E as an extended key";
  EXPECT_TRUE(rig.wakes.empty());
}

TEST(HotKey, LooksAtTheLastSlotWhenTheTailHasJustWrapped) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000)
      .then([&] {
        // An empty buffer whose next key goes into the last slot.
        rig.memory().write16(bda::kSegment, bda::kKeyBufferHead, bda::kKeyBufferLastSlot);
        rig.memory().write16(bda::kSegment, bda::kKeyBufferTail, bda::kKeyBufferLastSlot);
      })
      .key(scan::kE, kCtrlAlt)
      .then([&] {
        EXPECT_EQ(rig.memory().read16(bda::kSegment, bda::kKeyBufferTail), bda::kKeyBufferLastSlot)
            << "the tail is put back to before the key";
      })
      .wait(50)
      .type("y");
  EXPECT_EQ(shell.readKey(), 'y');
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kHotKey);
}

TEST(HotKey, ShiftStateAloneWhenTheScanCodeIsZero) {
  KernelRig rig;
  rig.goResident({.scan = 0, .shift = bda::kLeftShift | bda::kRightShift});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000)
      .then([&] { rig.pc.keyboard.sendScan(scan::kLeftShift); })
      .then([&] { rig.pc.keyboard.sendScan(scan::kRightShift); }, 5)
      .then([&] {
        rig.pc.keyboard.sendScan(scan::kRightShift | scan::kBreakBit);
        rig.pc.keyboard.sendScan(scan::kLeftShift | scan::kBreakBit);
      }, 5)
      .wait(50)
      .type("z");
  EXPECT_EQ(shell.readKey(), 'z');
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kHotKey);
}

// Keys that are not the hot key pass to the interrupted program untouched.
TEST(HotKey, OtherShiftStatesAndKeysAreNotTheHotKey) {
  struct Case {
    uint8_t scan, modifiers;
    uint8_t first, second;  // what the interrupted program reads
  };
  const Case cases[] = {
      {scan::kE, mod::kCtrl, 0x05, 0},                             // Ctrl-E
      {scan::kE, mod::kAlt, 0, scan::kE},                          // Alt-E
      {scan::kR, kCtrlAlt, 0, scan::kR},                           // Ctrl-Alt-R
      {scan::kE, kCtrlAlt | mod::kShift, 0, scan::kE},             // Ctrl-Alt-Shift-E
  };
  for (const Case& c : cases) {
    KernelRig rig;
    rig.goResident({});
    InterruptedProgram shell(rig.pc);
    shell.start();
    rig.host.wait(2000).key(c.scan, c.modifiers);
    EXPECT_EQ(shell.readKey(), c.first);
    if (c.first == 0) {
      EXPECT_EQ(shell.readKey(), c.second);
    }
    EXPECT_TRUE(rig.wakes.empty()) << int(c.scan) << " " << int(c.modifiers);
  }
}

TEST(HotKey, IsLiveAgainOneTickAfterPopDown) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  uint64_t ticksAtPopDown = 0;
  rig.host.wait(2000)
      .key(scan::kE, kCtrlAlt)
      .then([&] { ticksAtPopDown = rig.pc.machine.interruptCount(0x08); }, 1)
      // Before the next tick the kernel is still quiet: the key goes on.
      .key(scan::kE, kCtrlAlt, 1)
      .then([&] { EXPECT_EQ(rig.pc.machine.interruptCount(0x08), ticksAtPopDown); })
      .wait(2 * kTickMs)
      .key(scan::kE, kCtrlAlt)
      .wait(50)
      .type("q");
  EXPECT_EQ(shell.readKey(), 0);
  EXPECT_EQ(shell.readKey(), scan::kE);
  EXPECT_EQ(shell.readKey(), 'q');
  EXPECT_EQ(rig.wakes.size(), 2u);
}

TEST(HotKey, DuringALongDosCallPopsUpTenTicksLaterWithDosBusy) {
  for (bool ems : {true, false}) {
    KernelRig::Options o;
    o.emsPages = ems ? 64 : 0;
    KernelRig rig(o);
    uint64_t ticksAtPress = 0, ticksAtWake = 0;
    rig.goResident({.onWake = [&](const Wake&) { ticksAtWake = rig.pc.machine.interruptCount(0x08); }});
    InterruptedProgram shell(rig.pc);
    shell.start();
    rig.host.wait(2000)
        .then([&] { ticksAtPress = rig.pc.machine.interruptCount(0x08); })
        .key(scan::kE, kCtrlAlt, 0);
    shell.compute(1500);  // past the quiet second
    shell.insideDos(3000);
    ASSERT_EQ(rig.wakes.size(), 1u) << "ems " << ems;
    EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwakeDosBusy);
    EXPECT_LE(ticksAtWake - ticksAtPress, 10u);
    EXPECT_GE(ticksAtWake - ticksAtPress, 9u);
  }
}

TEST(HotKey, DuringALongDosCallWithDiskSwappingBeepsAndIsDropped) {
  KernelRig rig(diskRig());
  rig.goResident({.beforeInstall = [&] { chooseDiskSwap(rig); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt, 0);
  shell.compute(1500);
  rig.pc.machine.ports().clearTones();
  shell.insideDos(3000);
  EXPECT_TRUE(rig.wakes.empty());
  ASSERT_EQ(rig.pc.machine.ports().tones().size(), 1u);
  EXPECT_EQ(rig.pc.machine.ports().tones()[0].frequency, 1193182 / 0xFAFA);
  EXPECT_FALSE(rig.state().popupRequested);
  // The request is gone for good, and so is DOS's busy state of then: the
  // next hot key pops up from the timer while the program computes.
  rig.host.wait(500).key(scan::kE, kCtrlAlt);
  shell.compute(1000);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwake);
  EXPECT_EQ(rig.pc.machine.ports().tones().size(), 1u);
}

TEST(HotKey, DuringADiskCallWakesWithDosBusy) {
  KernelRig rig;
  // A slow disk below the kernel's hook.
  rig.pc.machine.setVector(0x13, rig.pc.machine.registerHandler("slow disk", [&](machine::Registers&) {
    rig.pc.machine.delayMs(1000);
  }));
  rig.goResident({.onWake = [&](const Wake&) { EXPECT_TRUE(rig.state().diskBusy); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.compute(1500);
  rig.host.key(scan::kE, kCtrlAlt, 100);
  machine::Registers r;
  rig.pc.machine.interrupt(0x13, r);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwakeDosBusy);
  EXPECT_FALSE(rig.state().diskBusy);
}

TEST(HotKey, WhileAProgramComputesPopsUpAtTheNextTick) {
  KernelRig rig;
  rig.goResident({.onWake = [&](const Wake&) { EXPECT_FALSE(rig.state().fromIdle); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt, 0);
  shell.compute(2100);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwake);
}

// The awake program waits for keys on its own stack; when the script runs
// out there, the run ends on the interrupted program's side, where the test
// stands, and the kernel stays awake.
TEST(HotKey, AScriptEndingWhileAwakeEndsTheRunWhereTheTestStands) {
  KernelRig rig;
  rig.goResident({.onWake = [&](const Wake&) {
    for (;;) rig.platform.keyboard.idle();
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(100);
  EXPECT_THROW(shell.readKey(), testing_support::ScriptFinished);
  EXPECT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.state().phase, kernel::KernelPhase::Awake);
  EXPECT_TRUE(rig.pc.machine.interruptsEnabled());
}

TEST(ExternalRequest, FFFFInTheLastSlotWakesWithReasonEightAndLeaves00FF) {
  KernelRig rig;
  rig.goResident({.onWake = [&](const Wake&) {
    EXPECT_EQ(rig.memory().read16(bda::kSegment, bda::kKeyBufferLastSlot), 0x00FF);
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000)
      .then([&] { rig.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, 0xFFFF); })
      .wait(200)
      .type("e");
  EXPECT_EQ(shell.readKey(), 'e');
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, int16_t(kernel::WakeReason::ExternalRequest));
  EXPECT_EQ(rig.memory().read16(bda::kSegment, bda::kKeyBufferLastSlot), 0x00FF);
}

TEST(ExternalRequest, WaitsWhileKeysAreInTheBuffer) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).type("ab").then([&] {
    rig.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, 0xFFFF);
  });
  shell.compute(2200);
  EXPECT_TRUE(rig.wakes.empty());
  EXPECT_EQ(shell.readKey(), 'a');
  EXPECT_EQ(shell.readKey(), 'b');
  rig.host.wait(200).type("c");
  EXPECT_EQ(shell.readKey(), 'c');
  EXPECT_EQ(rig.wakes.size(), 1u);
}

}  // namespace
