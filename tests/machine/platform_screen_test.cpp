#include <gtest/gtest.h>

#include "pc/abi/bios_data_area.h"
#include "pc/pc.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "support/scripted_host.h"

namespace {

using machine::FarPtr;
using machine::Registers;
namespace bda = machine::bda;

struct Bench {
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc{clock};
  uint16_t cursorType() { return pc.machine.memory().read16(bda::kSegment, bda::kCursorShape); }
};

TEST(PlatformScreen, CursorShapeIsKeptByTheBiosThroughShowAndHide) {
  struct Case {
    int start, end;
    uint16_t hidden, shown;
  } cases[] = {{4, 7, 0x2407, 0x0407}, {11, 13, 0x2B0D, 0x0B0D}, {7, 7, 0x2707, 0x0707}};
  for (const Case& c : cases) {
    Bench b;
    platform::Screen(b.pc.machine).setCursorShape(c.start, c.end);
    // Another Screen on the same machine: nothing of the shape lives in
    // the object that set it.
    platform::Screen screen(b.pc.machine);
    screen.showCursor(false);
    EXPECT_EQ(b.cursorType(), c.hidden) << c.start << "-" << c.end;
    screen.showCursor(false);
    EXPECT_EQ(b.cursorType(), c.hidden) << "hiding twice keeps the shape";
    screen.showCursor(true);
    EXPECT_EQ(b.cursorType(), c.shown) << c.start << "-" << c.end;
  }
}

TEST(PlatformScreen, ShowingTheCursorKeepsAShapeSetThroughTheBios) {
  Bench b;
  platform::Screen screen(b.pc.machine);
  screen.setCursorShape(4, 7);
  // Someone else (the kernel restoring a screen) sets the shape directly.
  Registers r;
  r.setAh(0x01);
  r.cx = 0x2C0D;
  b.pc.machine.interrupt(0x10, r);
  screen.showCursor(true);
  EXPECT_EQ(b.cursorType(), 0x0C0D);
}

TEST(PlatformScreen, DirectWritesGoToAMultitaskersShadowBuffer) {
  Bench b;
  machine::Machine& m = b.pc.machine;
  constexpr uint16_t kShadow = 0x7000, kShadowOffset = 0x0010;
  FarPtr bios = m.vector(0x10);
  std::vector<Registers> updates;
  m.setVector(0x10, m.registerHandler("multitasker", [&](Registers& r) {
    if (r.ah() == 0xFE) {
      r.es = kShadow;
      r.di = uint16_t(r.di + kShadowOffset);
    } else if (r.ah() == 0xFF) {
      updates.push_back(r);
    } else {
      m.callFar(bios, r);
    }
  }));
  platform::Screen screen(m);
  platform::VideoAdapter adapter = screen.findAdapter();
  EXPECT_EQ(adapter.segment, 0xB800);
  EXPECT_FALSE(adapter.retraceWait) << "a VGA answers the EGA call";
  screen.writeCells(adapter, 0x00A0, std::string_view("ok\0no", 5), 0x1F);
  EXPECT_EQ(m.memory().read16(kShadow, 0x00A0 + kShadowOffset), 0x1F6F);
  EXPECT_EQ(m.memory().read16(kShadow, 0x00A2 + kShadowOffset), 0x1F6B);
  EXPECT_EQ(m.memory().read16(kShadow, 0x00A4 + kShadowOffset), 0x0000) << "character 0 ends the text";
  EXPECT_EQ(m.memory().read16(0xB800, 0x00A0), 0x0720) << "the real screen is the multitasker's";
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].es, kShadow);
  EXPECT_EQ(updates[0].di, 0x00A0 + kShadowOffset);
  EXPECT_EQ(updates[0].cx, 320) << "at least 320 cells are reported";
}

TEST(PlatformSpeaker, ChirpSoundsTwoPitchesAndLeavesTheGateAsFound) {
  Bench b;
  testing_support::ScriptedHost host(b.pc, b.clock);
  machine::Ports& ports = b.pc.machine.ports();
  for (uint8_t gateBefore : {uint8_t(0x00), uint8_t(0x30), uint8_t(0x03)}) {
    ports.clearTones();
    ports.out(machine::Ports::kSpeakerGate, gateBefore);
    platform::Speaker(b.pc.machine).chirp(0x0533, 0x0633, 20);
    EXPECT_EQ(ports.in(machine::Ports::kSpeakerGate), gateBefore);
    if (gateBefore == 0x03) continue;  // it was sounding already: the tones run together
    ASSERT_EQ(ports.tones().size(), 2u) << int(gateBefore);
    EXPECT_EQ(ports.tones()[0].frequency, 896);
    EXPECT_EQ(ports.tones()[1].frequency, 751);
  }
}

}  // namespace
