#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pc/calls/bios_calls.h"
#include "pc/abi/bios_data_area.h"
#include "pc/calls/ems_calls.h"
#include "pc/pc.h"
#include "pc/bios/printer.h"

namespace {

using machine::FarPtr;
using machine::Machine;
using machine::Registers;
namespace bios = machine::bios;
namespace bda = machine::bda;

struct Bench {
  explicit Bench(machine::VideoBios::Adapter a = machine::VideoBios::Adapter::Vga) : pc(clock, machine::PcSettings{a}) {}
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc;
  Machine& m() { return pc.machine; }
};

// One vector replaced by a handler that keeps every call and answers as told.
struct Recorder {
  Recorder(Machine& m, uint8_t vector) {
    m.setVector(vector, m.registerHandler("recorder", [this](Registers& r) {
      seen.push_back(r);
      if (answer) answer(r);
    }));
  }
  std::vector<Registers> seen;
  std::function<void(Registers&)> answer;
};

TEST(BiosCalls, PutTheirArgumentsWhereTheBiosTakesThem) {
  struct Case {
    const char* name;
    uint8_t vector;
    std::function<void(Machine&)> call;
    uint16_t ax, bx, cx, dx;
  } cases[] = {
      {"setVideoMode", 0x10, [](Machine& m) { bios::setVideoMode(m, 7); }, 0x0007, 0, 0, 0},
      {"setCursorType", 0x10, [](Machine& m) { bios::setCursorType(m, 0x0B0D); }, 0x0100, 0, 0x0B0D, 0},
      {"setCursorPosition", 0x10, [](Machine& m) { bios::setCursorPosition(m, 1, 24, 79); }, 0x0200, 0x0100, 0,
       0x184F},
      {"readCursor", 0x10, [](Machine& m) { bios::readCursor(m, 2); }, 0x0300, 0x0200, 0, 0},
      {"setActivePage", 0x10, [](Machine& m) { bios::setActivePage(m, 3); }, 0x0503, 0, 0, 0},
      {"clearWindow", 0x10, [](Machine& m) { bios::clearWindow(m, 0x1E); }, 0x0600, 0x1E00, 0, 0x184F},
      {"writeCharacter", 0x10, [](Machine& m) { bios::writeCharacter(m, 'A', 0x4F); }, 0x0941, 0x004F, 1, 0},
      {"teletype", 0x10, [](Machine& m) { bios::teletype(m, 'B'); }, 0x0E42, 0, 0, 0},
      {"videoState", 0x10, [](Machine& m) { bios::videoState(m); }, 0x0F00, 0, 0, 0},
      {"egaPresent", 0x10, [](Machine& m) { bios::egaPresent(m); }, 0x1200, 0x0010, 0, 0},
      {"updateVideoBuffer", 0x10, [](Machine& m) { bios::updateVideoBuffer(m, FarPtr{0x10, 0xB800}, 320); }, 0xFF00,
       0, 320, 0},
      {"keyWaiting", 0x16, [](Machine& m) { bios::keyWaiting(m); }, 0x0100, 0, 0, 0},
      {"readKey", 0x16, [](Machine& m) { bios::readKey(m); }, 0x0000, 0, 0, 0},
      {"printCharacter", 0x17, [](Machine& m) { bios::printCharacter(m, 0, 'x'); }, 0x0078, 0, 0, 0},
      {"initialisePrinter", 0x17, [](Machine& m) { bios::initialisePrinter(m, 1); }, 0x0100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Bench b;
    Recorder rec(b.m(), c.vector);
    c.call(b.m());
    ASSERT_EQ(rec.seen.size(), 1u) << c.name;
    const Registers& r = rec.seen[0];
    EXPECT_EQ(r.ax, c.ax) << c.name;
    EXPECT_EQ(r.bx, c.bx) << c.name;
    EXPECT_EQ(r.cx, c.cx) << c.name;
    EXPECT_EQ(r.dx, c.dx) << c.name;
  }
}

TEST(BiosCalls, ReadTheirAnswers) {
  Bench b;
  Recorder rec(b.m(), 0x10);
  rec.answer = [](Registers& r) {
    if (r.ah() == 0x03) {
      r.cx = 0x0607;
      r.dx = 0x1203;
    } else if (r.ah() == 0x0F) {
      r.ax = 0x5003;  // 80 columns, mode 3
      r.setBh(1);
    } else if (r.ah() == 0xFE) {
      r.es = 0x7000;
      r.di = 0x0040;
    }
  };
  bios::CursorState c = bios::readCursor(b.m(), 0);
  EXPECT_EQ(c.type, 0x0607);
  EXPECT_EQ(c.position, 0x1203);
  bios::VideoState v = bios::videoState(b.m());
  EXPECT_EQ(v.mode, 3);
  EXPECT_EQ(v.columns, 80);
  EXPECT_EQ(v.page, 1);
  EXPECT_EQ(bios::videoBuffer(b.m(), FarPtr{0x0123, 0xB800}), (FarPtr{0x0040, 0x7000}));
  EXPECT_EQ(rec.seen.back().es, 0xB800);
  EXPECT_EQ(rec.seen.back().di, 0x0123);
}

TEST(BiosCalls, WorkAgainstTheBios) {
  for (auto adapter : {machine::VideoBios::Adapter::Vga, machine::VideoBios::Adapter::Cga}) {
    Bench b(adapter);
    EXPECT_EQ(bios::egaPresent(b.m()), adapter == machine::VideoBios::Adapter::Vga);
  }
  Bench b;
  Machine& m = b.m();
  bios::setCursorType(m, 0x2B0C);
  bios::setCursorPosition(m, 0, 5, 9);
  bios::CursorState c = bios::readCursor(m, 0);
  EXPECT_EQ(c.type, 0x2B0C);
  EXPECT_EQ(c.position, 0x0509);
  EXPECT_EQ(m.memory().read16(bda::kSegment, bda::kCursorShape), 0x2B0C);

  bios::setCursorPosition(m, 0, 0, 0);
  bios::writeCharacter(m, 'Q', 0x1F);
  EXPECT_EQ(m.memory().read16(0xB800, 0), 0x1F51);
  EXPECT_EQ(bios::readCursor(m, 0).position, 0x0000) << "09h leaves the cursor";
  bios::teletype(m, 'R');
  EXPECT_EQ(bios::readCursor(m, 0).position, 0x0001) << "teletype moves it on";

  EXPECT_FALSE(bios::keyWaiting(m));
  b.pc.keyboard.press(machine::KeyStroke{machine::scan::kA, 0});
  ASSERT_TRUE(bios::keyWaiting(m));
  bios::KeyWord k = bios::readKey(m);
  EXPECT_EQ(k.character, 'a');
  EXPECT_EQ(k.scan, machine::scan::kA);
  EXPECT_FALSE(bios::keyWaiting(m));
}

TEST(EmsCalls, WaitOutABusyManager) {
  Bench b;
  Recorder rec(b.m(), 0x67);
  int busyAnswers = 2;
  rec.answer = [&](Registers& r) {
    if (busyAnswers-- > 0) {
      r.setAh(machine::emscall::kBusy);
      return;
    }
    r.setAh(0);
    r.dx = 0x0042;
  };
  uint16_t handle = 0;
  EXPECT_EQ(machine::emscall::allocatePages(b.m(), 5, handle), 0);
  EXPECT_EQ(handle, 0x0042);
  ASSERT_EQ(rec.seen.size(), 3u);
  for (const Registers& r : rec.seen) {
    EXPECT_EQ(r.ah(), 0x43) << "every retry asks the same";
    EXPECT_EQ(r.bx, 5);
  }
}

TEST(EmsCalls, WorkAgainstTheManager) {
  Bench b;
  Machine& m = b.m();
  namespace ems = machine::emscall;
  EXPECT_EQ(ems::status(m), 0);
  uint8_t version = 0;
  EXPECT_EQ(ems::version(m, version), 0);
  EXPECT_GE(version, 0x30);
  uint16_t frame = 0, freeBefore = 0, freeAfter = 0, handle = 0;
  EXPECT_EQ(ems::pageFrame(m, frame), 0);
  EXPECT_NE(frame, 0);
  EXPECT_EQ(ems::unallocatedPages(m, freeBefore), 0);
  ASSERT_EQ(ems::allocatePages(m, 2, handle), 0);
  EXPECT_EQ(ems::unallocatedPages(m, freeAfter), 0);
  EXPECT_EQ(freeAfter, freeBefore - 2);

  ASSERT_EQ(ems::saveMapping(m, handle), 0);
  ASSERT_EQ(ems::mapPage(m, 0, 1, handle), 0);
  m.memory().write8(frame, 0, 0x5A);
  EXPECT_EQ(b.pc.ems.pageBytes(handle, 1)[0], 0x5A) << "the frame shows logical page 1";
  EXPECT_NE(ems::mapPage(m, 0, 2, handle), 0) << "a page the handle does not own";
  EXPECT_NE(ems::mapPage(m, 0, 0, uint16_t(handle + 7)), 0) << "a handle that does not exist";
  EXPECT_EQ(ems::restoreMapping(m, handle), 0);
}

}  // namespace
