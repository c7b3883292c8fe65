#include <gtest/gtest.h>

#include <fstream>

#include "interrupted_program.h"
#include "kernel/dos_filter.h"
#include "kernel_fixture.h"
#include "pc/abi/dos_errors.h"
#include "pc/abi/key_stroke.h"

namespace {

using machine::Registers;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
namespace scan = machine::scan;
namespace mod = machine::mod;

constexpr uint8_t kCtrlAlt = mod::kCtrl | mod::kAlt;
// Where the awake program keeps the path texts of these tests.
constexpr uint16_t kPathOffset = 0xF000;

// A DOS call of the awake program with DS:DX naming a path.
Registers pathCall(KernelRig& rig, uint8_t ah, const char* path, uint8_t al = 0) {
  rig.memory().writeAsciiz(rig.program.data.segment(), kPathOffset, path);
  Registers r;
  r.setAh(ah);
  r.setAl(al);
  r.ds = rig.program.data.segment();
  r.dx = kPathOffset;
  return rig.dos(r);
}

Registers call(KernelRig& rig, uint8_t ah, uint16_t bx = 0) {
  Registers r;
  r.setAh(ah);
  r.bx = bx;
  return rig.dos(r);
}

void putFile(KernelRig& rig, const char* name) { std::ofstream(rig.swapDirectory.path() + "/c/" + name) << "text"; }

// The resident program woken once by the hot key at the console, running
// awake with the check given.
void wakeAtConsole(KernelRig& rig, std::function<void(const Wake&)> awake) {
  rig.goResident({.onWake = std::move(awake)});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  EXPECT_EQ(shell.readKey(), 'x');
  EXPECT_EQ(rig.wakes.size(), 1u);
}

// Woken by the hot key during a long DOS call: DOS must not be used.
void wakeInsideDos(KernelRig& rig, std::function<void(const Wake&)> awake) {
  rig.goResident({.onWake = std::move(awake)});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.compute(1500);
  rig.host.key(scan::kE, kCtrlAlt, 10);
  shell.insideDos(2000);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].result, kernel::result::kAwakeDosBusy);
}

TEST(DosFilter, FromTheIdleInterruptCharacterFunctionsAreRefusedAndFilesWork) {
  KernelRig rig;
  putFile(rig, "readme.txt");
  wakeAtConsole(rig, [&](const Wake&) {
    for (uint8_t fn = 0x00; fn <= 0x09; ++fn) {
      Registers r = call(rig, fn);
      EXPECT_TRUE(r.carry()) << int(fn);
      EXPECT_EQ(r.al(), 1) << int(fn);
    }
    Registers open = pathCall(rig, 0x3D, "C:\\README.TXT");
    ASSERT_FALSE(open.carry());
    EXPECT_FALSE(call(rig, 0x3E, open.ax).carry());
    EXPECT_FALSE(call(rig, 0x2A).carry()) << "the date is no character function";
  });
}

TEST(DosFilter, WhileDosIsBusyEveryCallIsRefusedWithItsTableCode) {
  KernelRig rig;
  putFile(rig, "readme.txt");
  wakeInsideDos(rig, [&](const Wake&) {
    Registers open = pathCall(rig, 0x3D, "C:\\README.TXT");
    EXPECT_TRUE(open.carry());
    EXPECT_EQ(open.al(), 0x05);
    Registers first = pathCall(rig, 0x4E, "C:\\*.*");
    EXPECT_TRUE(first.carry());
    EXPECT_EQ(first.al(), 0x02);
    Registers next = call(rig, 0x4F);
    EXPECT_TRUE(next.carry());
    EXPECT_EQ(next.al(), 0x12);
    // Memory still comes from the reserve.
    Registers memory = call(rig, 0x48, 16);
    EXPECT_FALSE(memory.carry());
    EXPECT_EQ(memory.ax, rig.state().reserveTop - 16);
  });
}

TEST(DosFilter, ExecAndStayResidentAreNeverPassedOn) {
  KernelRig rig;
  wakeAtConsole(rig, [&](const Wake&) {
    Registers exec = pathCall(rig, 0x4B, "C:\\COMMAND.COM");
    EXPECT_TRUE(exec.carry());
    EXPECT_EQ(exec.al(), 0x08);
    Registers stay = call(rig, 0x31);
    EXPECT_TRUE(stay.carry());
    EXPECT_EQ(stay.al(), 0x01);
  });
  EXPECT_TRUE(rig.pc.dos.lastEnding()->resident) << "no process ended while awake";
}

TEST(DosFilter, RefusalTable) {
  struct Case {
    uint8_t function, al;
  };
  const Case cases[] = {{0x00, 0x01}, {0x0F, 0xFF}, {0x19, 0x00}, {0x1B, 0x0F}, {0x2A, 0x07},
                        {0x30, 0x00}, {0x36, 0xFF}, {0x3B, 0x03}, {0x3E, 0x06}, {0x45, 0x04},
                        {0x47, 0x0F}, {0x4D, 0x00}, {0x4E, 0x02}, {0x4F, 0x12}, {0x54, 0x00},
                        {0x57, 0x06}, {0x62, 0x01}, {0x63, 0x01}, {0xFF, 0x01}};
  for (const Case& c : cases) EXPECT_EQ(kernel::refusalCode(c.function), c.al) << int(c.function);
}

TEST(DosFilter, MemoryRequestsComeFromTheReserve) {
  KernelRig rig;
  wakeAtConsole(rig, [&](const Wake&) {
    uint16_t top = rig.state().screenBuffer;
    Registers a = call(rig, 0x48, 300);
    ASSERT_FALSE(a.carry());
    EXPECT_EQ(a.ax, top - 300);
    Registers b = call(rig, 0x48, 30);
    EXPECT_TRUE(b.carry());
    EXPECT_EQ(b.ax, machine::doserr::kNotEnoughMemory);
    EXPECT_EQ(b.bx, 21);
    Registers small = call(rig, 0x48, 21);
    ASSERT_FALSE(small.carry());
    EXPECT_EQ(small.ax, top - 321) << "each block just below the one before";
    Registers freed = call(rig, 0x49);
    EXPECT_FALSE(freed.carry());
    Registers all = call(rig, 0x48, 321);
    ASSERT_FALSE(all.carry());
    EXPECT_EQ(all.ax, top - 321);
  });
}

TEST(DosFilter, DeviceErrorsBecomeErrorReturnsWithoutDosAsking) {
  struct Case {
    bool readOnly, notReady;
    uint16_t ax;
  };
  for (const Case& c : {Case{true, false, 19}, Case{false, true, 21}}) {
    KernelRig rig;
    wakeAtConsole(rig, [&](const Wake&) {
      machine::DriveSetting* drive = rig.pc.dos.fileSystem().driveSetting(2);
      drive->readOnly = c.readOnly;
      drive->notReady = c.notReady;
      Registers create = pathCall(rig, 0x3C, "C:\\NEW.TXT");
      EXPECT_TRUE(create.carry());
      EXPECT_EQ(create.ax, c.ax);
      drive->readOnly = drive->notReady = false;
      Registers again = pathCall(rig, 0x3C, "C:\\NEW.TXT");
      EXPECT_FALSE(again.carry()) << "the error was this call's only";
      call(rig, 0x3E, again.ax);
    });
  }
}

TEST(DosFilter, CtrlBreakWhileAwakeOnlyBeeps) {
  KernelRig rig;
  wakeAtConsole(rig, [&](const Wake&) {
    rig.pc.machine.ports().clearTones();
    Registers r;
    r.ax = 0x1234;
    rig.pc.machine.interrupt(0x1B, r);
    EXPECT_EQ(r.ax, 0x1234);
    ASSERT_EQ(rig.pc.machine.ports().tones().size(), 1u);
    EXPECT_EQ(rig.pc.machine.ports().tones()[0].frequency, 1193182 / 0xFAFA);
  });
  EXPECT_NE(rig.pc.machine.vector(0x1B), rig.kernel.handlers().breakKey) << "asleep, Ctrl-Break is DOS's again";
}

}  // namespace
