#include <gtest/gtest.h>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"
#include "pc/hardware/event_source.h"
#include "pc/abi/key_stroke.h"

namespace {

using dos_tests::DosBench;
using machine::Registers;
namespace doserr = machine::doserr;
namespace psp = machine::psp;

TEST(DosVersion, ReportsTheConfiguredVersion) {
  struct Case {
    uint8_t major, minor;
  } cases[] = {{5, 0}, {2, 11}, {3, 30}};
  for (const Case& c : cases) {
    DosBench b([&](machine::PcSettings& s, const dos_tests::TempDir&) {
      s.dos.versionMajor = c.major;
      s.dos.versionMinor = c.minor;
    });
    Registers r = b.call(0x30);
    EXPECT_EQ(r.al(), c.major);
    EXPECT_EQ(r.ah(), c.minor);
  }
}

TEST(DosVectors, AHookInstalledWith25hSeesCallsAndChains) {
  DosBench b;
  Registers get = b.call(0x35, 0x21);
  machine::FarPtr dos{get.bx, get.es};
  EXPECT_EQ(dos, b.pc.dos.entry());

  std::vector<uint8_t> seen;
  machine::FarPtr hook = b.pc.machine.registerHandler("test hook", [&](Registers& r) {
    seen.push_back(r.ah());
    b.pc.machine.callFar(dos, r);
  });
  Registers set;
  set.setAh(0x25);
  set.setAl(0x21);
  set.ds = hook.segment;
  set.dx = hook.offset;
  b.call(set);
  EXPECT_EQ(b.pc.machine.vector(0x21), hook);

  Registers date = b.call(0x2A);
  EXPECT_EQ(date.cx, 2026);
  EXPECT_EQ(date.dh(), 12);
  EXPECT_EQ(date.dl(), 22);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x2A}));
}

TEST(DosVectors, DosOwnInterruptsAreRegisteredHandlers) {
  DosBench b;
  for (uint8_t n : {0x13, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x28})
    EXPECT_TRUE(b.pc.machine.isHandler(b.pc.machine.vector(n))) << int(n);
  Registers r;
  b.pc.machine.interrupt(0x24, r);
  EXPECT_EQ(r.al(), machine::criterr::kFail);
  for (uint8_t n : {0x13, 0x25, 0x26}) {
    Registers d;
    d.setCarry(true);
    b.pc.machine.interrupt(n, d);
    EXPECT_FALSE(d.carry()) << int(n);
  }
}

TEST(DosInDos, IsRaisedDuringEveryCallAndLowAfter) {
  DosBench b;
  Registers a = b.call(0x34);
  EXPECT_EQ(a.es, machine::dosmap::kDataSegment);
  EXPECT_EQ(a.bx, machine::dosmap::kInDos);
  auto inDos = [&] { return b.mem().read8(a.es, a.bx); };
  EXPECT_EQ(inDos(), 0);
  // Output goes through INT 10h, where the count can be watched.
  machine::FarPtr video = b.pc.machine.vector(0x10);
  int during = -1;
  b.pc.machine.setVector(0x10, b.pc.machine.registerHandler("watch", [&](Registers& r) {
    during = inDos();
    b.pc.machine.callFar(video, r);
  }));
  Registers out;
  out.setAh(0x02);
  out.setDl('x');
  b.call(out);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(inDos(), 0);
}

TEST(DosInDos, AWaitingConsoleReadKeepsInDosAtOneAndRaisesIdle) {
  DosBench b;
  machine::FarPtr idle = b.pc.machine.vector(0x28);
  std::vector<int> inDosAtIdle;
  b.pc.machine.setVector(0x28, b.pc.machine.registerHandler("idle watch", [&](Registers& r) {
    inDosAtIdle.push_back(b.pc.dos.inDosCount());
    b.pc.machine.callFar(idle, r);
  }));
  b.host.wait(300).type("a");
  Registers r = b.call(0x08);
  EXPECT_EQ(r.al(), 'a');
  ASSERT_GE(inDosAtIdle.size(), 3u);
  for (int v : inDosAtIdle) EXPECT_EQ(v, 1);
  EXPECT_EQ(b.pc.dos.inDosCount(), 0);
}

TEST(DosConsole, ExtendedKeysComeAsZeroThenTheScanCode) {
  DosBench b;
  b.pc.keyboard.press({machine::scan::kF1, 0, 0});
  b.pc.keyboard.press(testing_support::ScriptedHost::strokeFor('z'));
  EXPECT_EQ(b.call(0x07).al(), 0);
  EXPECT_EQ(b.call(0x07).al(), machine::scan::kF1);
  Registers r;
  r.setAh(0x06);
  r.setDl(0xFF);
  Registers got = b.call(r);
  EXPECT_FALSE(got.zero());
  EXPECT_EQ(got.al(), 'z');
  got = b.call(r);
  EXPECT_TRUE(got.zero());
}

TEST(DosConsole, BufferedInputEditsAndEndsWithEnter) {
  DosBench b;
  b.host.type("abx\bc\r");
  b.mem().write8(DosBench::kScratch, 0, 10);
  Registers r;
  r.setAh(0x0A);
  r.ds = DosBench::kScratch;
  r.dx = 0;
  b.call(r);
  EXPECT_EQ(b.mem().read8(DosBench::kScratch, 1), 3);
  EXPECT_EQ(b.mem().readAsciiz(DosBench::kScratch, 2, 3), "abc");
  EXPECT_EQ(b.mem().read8(DosBench::kScratch, 5), 0x0D);
}

TEST(DosConsole, PrintsADollarTerminatedString) {
  DosBench b;
  Registers pos;
  pos.setAh(0x02);  // INT 10h: cursor to the top left
  b.pc.machine.interrupt(0x10, pos);
  b.mem().writeAsciiz(DosBench::kScratch, 0, "DOS 3.00 or later required$not this");
  Registers r;
  r.setAh(0x09);
  r.ds = DosBench::kScratch;
  r.dx = 0;
  b.call(r);
  EXPECT_EQ(b.host.screen().row(1), "DOS 3.00 or later required");
}

TEST(DosDateTime, SetsAndReadsTheMachinesDateAndTime) {
  DosBench b;
  Registers set;
  set.setAh(0x2B);
  set.cx = 2004;
  set.setDh(3);
  set.setDl(15);
  EXPECT_EQ(b.call(set).al(), 0);
  Registers t;
  t.setAh(0x2D);
  t.setCh(14);
  t.setCl(7);
  t.setDh(32);
  t.setDl(0);
  EXPECT_EQ(b.call(t).al(), 0);
  machine::DateTime now = b.clock.now();
  EXPECT_EQ(now.year, 2004);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 15);
  EXPECT_EQ(now.hour, 14);
  EXPECT_EQ(now.minute, 7);
  Registers d = b.call(0x2A);
  EXPECT_EQ(d.cx, 2004);
  EXPECT_EQ(d.al(), 1);  // a Monday
  Registers c = b.call(0x2C);
  EXPECT_EQ(c.ch(), 14);
  EXPECT_EQ(c.cl(), 7);
  EXPECT_EQ(c.dh(), 32);

  // Invalid dates and times are refused and change nothing.
  struct Bad {
    uint16_t year;
    uint8_t month, day;
  } bad[] = {{2003, 2, 29}, {1979, 12, 31}, {2004, 13, 1}, {2004, 4, 31}, {2004, 1, 0}};
  for (const Bad& x : bad) {
    Registers r;
    r.setAh(0x2B);
    r.cx = x.year;
    r.setDh(x.month);
    r.setDl(x.day);
    EXPECT_EQ(b.call(r).al(), 0xFF) << x.year << "-" << int(x.month) << "-" << int(x.day);
  }
  Registers badTime;
  badTime.setAh(0x2D);
  badTime.setCh(24);
  EXPECT_EQ(b.call(badTime).al(), 0xFF);
  EXPECT_EQ(b.clock.now().day, 15);
}

TEST(DosProcess, LoadProgramGivesTheLargestBlockAndAFilledPsp) {
  DosBench b;
  uint16_t shell = b.pc.dos.shellPsp();
  uint16_t p = b.pc.dos.loadProgram("C:\\VELDRIX.EXE", " /R");
  EXPECT_EQ(b.call(0x62).bx, p);
  EXPECT_EQ(b.call(0x51).bx, p);
  EXPECT_EQ(b.mem().read16(p, psp::kParent), shell);
  EXPECT_EQ(b.mem().read16(p, psp::kMemoryTop), machine::dosmap::kMemoryTop);
  EXPECT_EQ(b.mem().read8(p, psp::kCommandTail), 3);
  EXPECT_EQ(b.mem().readAsciiz(p, psp::kCommandTail + 1, 3), " /R");
  Registers dta = b.call(0x2F);
  EXPECT_EQ(dta.es, p);
  EXPECT_EQ(dta.bx, psp::kCommandTail);
  // The environment block belongs to the program and ends with its path.
  uint16_t env = b.mem().read16(p, psp::kEnvironment);
  bool owned = false;
  for (auto& blk : b.pc.dos.memory().blocks())
    if (blk.segment == env) owned = blk.owner == p;
  EXPECT_TRUE(owned);
  // Nothing is left to allocate.
  Registers alloc;
  alloc.setAh(0x48);
  alloc.bx = 1;
  EXPECT_TRUE(b.call(alloc).carry());
}

TEST(DosMemory, AllocatesResizesAndFreesOnTheChain) {
  DosBench b;
  uint16_t p = b.pc.dos.loadProgram();
  auto call = [&](uint8_t ah, uint16_t bx, uint16_t es = 0) {
    Registers r;
    r.setAh(ah);
    r.bx = bx;
    r.es = es;
    return b.call(r);
  };
  Registers shrink = call(0x4A, 0x1000, p);
  ASSERT_FALSE(shrink.carry());
  Registers a = call(0x48, 0x100);
  ASSERT_FALSE(a.carry());
  EXPECT_EQ(a.ax, p + 0x1000 + 1);
  Registers tooMuch = call(0x48, 0xFFFF);
  EXPECT_TRUE(tooMuch.carry());
  EXPECT_EQ(tooMuch.ax, doserr::kNotEnoughMemory);
  uint16_t largest = tooMuch.bx;
  EXPECT_EQ(largest, machine::dosmap::kMemoryTop - (a.ax + 0x100) - 1);
  EXPECT_FALSE(call(0x48, largest).carry());
  // Growing the program's block past its neighbour fails with the most it can have.
  Registers grow = call(0x4A, 0x2000, p);
  EXPECT_TRUE(grow.carry());
  EXPECT_EQ(grow.ax, doserr::kNotEnoughMemory);
  EXPECT_EQ(grow.bx, 0x1000);
  EXPECT_FALSE(call(0x49, 0, a.ax).carry());
  // Now the freed block joins the program's: it can grow into it.
  Registers again = call(0x4A, 0x1101, p);
  EXPECT_FALSE(again.carry());
  Registers bad = call(0x49, 0, 0x5555);
  EXPECT_TRUE(bad.carry());
  EXPECT_EQ(bad.ax, doserr::kInvalidBlock);
  EXPECT_TRUE(b.pc.dos.memory().intact());
}

TEST(DosProcess, StayResidentReturnsToTheParentAndEndFreesTheProcess) {
  DosBench b;
  uint16_t shell = b.pc.dos.shellPsp();
  uint16_t resident = b.pc.dos.loadProgram();
  Registers tsr;
  tsr.setAh(0x31);
  tsr.setAl(0);
  tsr.dx = 0x200;
  b.call(tsr);  // returns: the caller goes on for the parent
  EXPECT_EQ(b.pc.dos.currentPsp(), shell);
  ASSERT_TRUE(b.pc.dos.lastEnding());
  EXPECT_TRUE(b.pc.dos.lastEnding()->resident);
  EXPECT_EQ(b.pc.dos.lastEnding()->psp, resident);
  EXPECT_EQ(b.call(0x4D).ax, 0x0300);

  // The interrupted program: the next one started, above the resident part.
  uint16_t other = b.pc.dos.loadProgram("C:\\EDIT.COM");
  EXPECT_EQ(other, resident + 0x200 + 1 + machine::dosmap::kProgramEnvironmentParagraphs + 1);
  auto freeBefore = b.pc.dos.memory().largestFree();
  EXPECT_EQ(freeBefore.largest, 0);
  Registers end;
  end.setAh(0x4C);
  end.setAl(7);
  try {
    b.call(end);
    FAIL() << "4Ch returned";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 7);
  }
  EXPECT_EQ(b.pc.dos.currentPsp(), shell);
  EXPECT_EQ(b.pc.dos.lastEnding()->psp, other);
  EXPECT_EQ(b.pc.dos.inDosCount(), 0);
  EXPECT_GT(b.pc.dos.memory().largestFree().largest, 0x8000);
  // The resident program's block is still there.
  bool kept = false;
  for (auto& blk : b.pc.dos.memory().blocks())
    if (blk.segment == resident) kept = blk.owner == resident && blk.paragraphs == 0x200;
  EXPECT_TRUE(kept);
}

TEST(DosProcess, PspAndDtaCanBeSetAndRead) {
  DosBench b;
  uint16_t p = b.pc.dos.loadProgram();
  Registers set;
  set.setAh(0x50);
  set.bx = b.pc.dos.shellPsp();
  b.call(set);
  EXPECT_EQ(b.call(0x62).bx, b.pc.dos.shellPsp());
  set.bx = p;
  b.call(set);
  EXPECT_EQ(b.call(0x51).bx, p);
  Registers dta;
  dta.setAh(0x1A);
  dta.ds = DosBench::kScratch;
  dta.dx = 0x0200;
  b.call(dta);
  Registers got = b.call(0x2F);
  EXPECT_EQ(got.es, DosBench::kScratch);
  EXPECT_EQ(got.bx, 0x0200);
}

}  // namespace
