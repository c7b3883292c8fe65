#include <gtest/gtest.h>

#include "pc/abi/bios_data_area.h"
#include "pc/pc.h"
#include "pc/hardware/vector_table.h"
#include "platform/speaker.h"
#include "support/scripted_host.h"

namespace {

namespace bda = machine::bda;
namespace scan = machine::scan;
namespace mod = machine::mod;
using machine::KeyStroke;

struct Bench {
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc{clock};
  machine::Memory& mem() { return pc.machine.memory(); }
  uint16_t strike(KeyStroke k) {
    pc.keyboard.press(k);
    auto w = pc.keyboard.takeKey();
    return w ? *w : 0xFFFF;
  }
};

TEST(KeyboardBios, TranslatesKeysAndShiftStates) {
  struct Case {
    KeyStroke key;
    uint16_t word;
  } cases[] = {
      {{scan::kA, 0}, 0x1E61},           {{scan::kA, mod::kShift}, 0x1E41},
      {{scan::kA, mod::kCtrl}, 0x1E01},  {{scan::kA, mod::kAlt}, 0x1E00},
      {{scan::kX, mod::kAlt}, 0x2D00},   {{scan::k1, mod::kAlt}, 0x7800},
      {{scan::k0, mod::kAlt}, 0x8100},   {{scan::kE, mod::kCtrl | mod::kAlt}, 0x1200},
      {{scan::kLeft, mod::kCtrl}, 0x7300}, {{scan::kRight, mod::kCtrl}, 0x7400},
      {{scan::kHome, mod::kCtrl}, 0x7700}, {{scan::kEnd, mod::kCtrl}, 0x7500},
      {{scan::kPgUp, mod::kCtrl}, 0x8400}, {{scan::kPgDn, mod::kCtrl}, 0x7600},
      {{scan::kF1, 0}, 0x3B00},          {{scan::kF10, mod::kShift}, 0x5D00},
      {{scan::kF1, mod::kCtrl}, 0x5E00}, {{scan::kF10, mod::kAlt}, 0x7100},
      {{scan::kInsert, 0}, 0x5200},      {{scan::kDelete, 0}, 0x5300},
      {{scan::kTab, mod::kShift}, 0x0F00}, {{scan::kEscape, 0}, 0x011B},
      {{scan::kEnter, 0}, 0x1C0D},       {{scan::kBackspace, 0}, 0x0E08},
      {{0, 0, 0x82}, 0x0082},
  };
  Bench b;
  for (const Case& c : cases) EXPECT_EQ(b.strike(c.key), c.word) << int(c.key.scan) << "/" << int(c.key.modifiers);
  // Modifiers are released after each stroke.
  EXPECT_EQ(b.mem().read8(bda::kSegment, bda::kShiftFlags) & 0x0F, 0);
  // A combination with no code stores nothing.
  EXPECT_EQ(b.strike({scan::k1, mod::kCtrl}), 0xFFFF);
}

TEST(KeyboardBios, CapsAndNumLockToggleAndChangeTheKeys) {
  Bench b;
  b.pc.keyboard.press({scan::kCapsLock, 0});
  EXPECT_EQ(b.mem().read8(bda::kSegment, bda::kShiftFlags) & bda::kCapsLock, bda::kCapsLock);
  EXPECT_EQ(b.strike({scan::kA, 0}), 0x1E41);
  EXPECT_EQ(b.strike({scan::kA, mod::kShift}), 0x1E61);
  b.pc.keyboard.press({scan::kNumLock, 0});
  EXPECT_EQ(b.strike({scan::kHome, 0}), 0x4737);
  b.pc.keyboard.press({scan::kCapsLock, 0});
  b.pc.keyboard.press({scan::kNumLock, 0});
  EXPECT_EQ(b.mem().read8(bda::kSegment, bda::kShiftFlags) & 0x60, 0);
  EXPECT_EQ(b.strike({scan::kHome, 0}), 0x4700);
}

// A hook at INT 9 that runs after the BIOS sees Ctrl and Alt held and the
// key stored, as a resident program's hot-key test needs.
TEST(KeyboardBios, HookSeesModifiersHeldAndTheStoredKey) {
  Bench b;
  machine::Machine& m = b.pc.machine;
  machine::FarPtr previous = m.vector(9);
  uint8_t seenFlags = 0;
  uint16_t seenWord = 0;
  m.setVector(9, m.registerHandler("hook", [&](machine::Registers& r) {
    uint16_t tail = b.mem().read16(bda::kSegment, bda::kKeyBufferTail);
    m.callFar(previous, r);
    uint16_t newTail = b.mem().read16(bda::kSegment, bda::kKeyBufferTail);
    if (newTail != tail) {
      seenFlags = b.mem().read8(bda::kSegment, bda::kShiftFlags);
      seenWord = b.mem().read16(bda::kSegment, tail);
    }
  }));
  b.pc.keyboard.press({scan::kE, mod::kCtrl | mod::kAlt});
  EXPECT_EQ(seenFlags & 0x0F, bda::kCtrl | bda::kAlt);
  EXPECT_EQ(seenWord, 0x1200);
}

TEST(KeyboardBios, CtrlBreakEmptiesTheBufferAndCallsInt1B) {
  Bench b;
  machine::Machine& m = b.pc.machine;
  int breaks = 0;
  m.setVector(0x1B, m.registerHandler("break", [&](machine::Registers&) { ++breaks; }));
  b.pc.keyboard.press({scan::kA, 0});
  b.pc.keyboard.press({scan::kScrollLock, mod::kCtrl});
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(b.mem().read8(bda::kSegment, bda::kBreakFlag), 0x80);
  EXPECT_EQ(b.pc.keyboard.takeKey(), uint16_t(0x0000));
  EXPECT_TRUE(b.pc.keyboard.bufferEmpty());
  // Scroll Lock alone only toggles its flag.
  b.pc.keyboard.press({scan::kScrollLock, 0});
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(b.mem().read8(bda::kSegment, bda::kShiftFlags) & bda::kScrollLock, bda::kScrollLock);
}

TEST(KeyboardBios, BufferHoldsFifteenKeysAndWraps) {
  Bench b;
  for (int i = 0; i < 20; ++i) b.pc.keyboard.press({scan::kA, 0});
  int n = 0;
  while (b.pc.keyboard.takeKey()) ++n;
  EXPECT_EQ(n, 15);
  // Head and tail have moved round; the next keys wrap past 003Dh.
  for (int i = 0; i < 10; ++i) b.pc.keyboard.press({uint8_t(scan::kQ + i), 0});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(*b.pc.keyboard.takeKey() >> 8, scan::kQ + i);
  uint16_t tail = b.mem().read16(bda::kSegment, bda::kKeyBufferTail);
  EXPECT_GE(tail, bda::kKeyBufferStart);
  EXPECT_LT(tail, bda::kKeyBufferEnd);
}

TEST(KeyboardBios, Int16PeekAndRead) {
  Bench b;
  machine::Registers r;
  r.setAh(1);
  b.pc.machine.interrupt(0x16, r);
  EXPECT_TRUE(r.zero());
  b.pc.keyboard.press({scan::kZ, 0});
  r = {};
  r.setAh(1);
  b.pc.machine.interrupt(0x16, r);
  EXPECT_FALSE(r.zero());
  EXPECT_EQ(r.ax, 0x2C7A);
  r = {};
  b.pc.machine.interrupt(0x16, r);
  EXPECT_EQ(r.ax, 0x2C7A);
  EXPECT_TRUE(b.pc.keyboard.bufferEmpty());
}

TEST(TimerBios, TickCountFollowsTheClockAndRollsOverAtMidnight) {
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 23, 59, 58, 0, 2}};
  machine::Pc pc{clock};
  testing_support::ScriptedHost host(pc, clock);
  auto ticks = [&] { return pc.machine.memory().read32(bda::kSegment, bda::kTickCount); };
  uint32_t start = ticks();
  EXPECT_NEAR(double(start), 86398.0 * bda::kTicksPerDay / 86400.0, 1.0);
  host.advanceTo(clock.nowMs() + 1000);
  EXPECT_NEAR(double(ticks() - start), 18.2, 1.0);
  EXPECT_EQ(pc.machine.memory().read8(bda::kSegment, bda::kMidnightFlag), 0);
  host.advanceTo(clock.nowMs() + 2000);
  EXPECT_LT(ticks(), 40u);
  EXPECT_EQ(pc.machine.memory().read8(bda::kSegment, bda::kMidnightFlag), 1);
  EXPECT_GE(pc.machine.interruptCount(0x1C), 50u);
}

TEST(Machine, MaskedIrqWaitsUntilUnmasked) {
  Bench b;
  machine::Machine& m = b.pc.machine;
  uint64_t before = m.interruptCount(8);
  m.ports().out(machine::Ports::kPicMask, m.ports().picMask() | 0x01);
  m.raiseIrq(0);
  EXPECT_EQ(m.interruptCount(8), before);
  m.ports().out(machine::Ports::kPicMask, m.ports().picMask() & ~0x01);
  EXPECT_EQ(m.interruptCount(8), before + 1);
  m.cli();
  m.raiseIrq(0);
  EXPECT_EQ(m.interruptCount(8), before + 1);
  m.sti();
  EXPECT_EQ(m.interruptCount(8), before + 2);
}

TEST(Machine, VectorsChainAndTheTableCopiesByteExactly) {
  Bench b;
  machine::Machine& m = b.pc.machine;
  std::vector<std::string> calls;
  machine::FarPtr first = m.registerHandler("first", [&](machine::Registers&) { calls.push_back("first"); });
  m.setVector(0x60, first);
  machine::FarPtr prev = m.vector(0x60);
  machine::FarPtr second = m.registerHandler("second", [&](machine::Registers& r) {
    calls.push_back("second");
    m.callFar(prev, r);
  });
  EXPECT_NE(first, second);
  EXPECT_TRUE(m.isHandler(second));
  EXPECT_EQ(m.handlerName(second), "second");
  EXPECT_EQ(b.mem().read8(second.segment, second.offset), machine::Machine::kIretOpcode);

  machine::VectorTableImage saved = machine::VectorTableImage::take(b.mem());
  m.setVector(0x60, second);
  machine::Registers r;
  m.interrupt(0x60, r);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

  b.mem().write8(0, 0x0504, 0x5A);
  b.mem().write8(0, 0x0510, 0x77);
  saved.load(b.mem());
  EXPECT_EQ(m.vector(0x60), first);
  EXPECT_EQ(b.mem().read8(0, 0x0504), 0x5A);  // kept
  EXPECT_EQ(b.mem().read8(0, 0x0510), 0x00);  // restored
  EXPECT_EQ(machine::VectorTableImage::take(b.mem()).vectors, saved.vectors);
}

TEST(Ports, SpeakerToneIsRecordedWithItsLength) {
  Bench b;
  testing_support::ScriptedHost host(b.pc, b.clock);
  platform::Speaker speaker(b.pc.machine);
  speaker.sound(464, 0.4);
  speaker.sound(1000, 0);
  ASSERT_EQ(b.pc.machine.ports().tones().size(), 1u);
  EXPECT_NEAR(double(b.pc.machine.ports().tones()[0].frequency), 464.0, 1.0);
  EXPECT_EQ(b.pc.machine.ports().tones()[0].durationMs, 22);
}

TEST(VideoBios, EgaInformationAndMultitaskerCalls) {
  for (auto adapter : {machine::VideoBios::Adapter::Vga, machine::VideoBios::Adapter::Cga}) {
    machine::FakeClock clock{machine::DateTime{}};
    machine::Pc pc{clock, machine::PcSettings{adapter}};
    machine::Registers r;
    r.setAh(0x12);
    r.setBl(0x10);
    pc.machine.interrupt(0x10, r);
    EXPECT_EQ(r.bl() != 0x10, adapter == machine::VideoBios::Adapter::Vga);
    machine::Registers shadow;
    shadow.setAh(0xFE);
    shadow.es = 0xB800;
    shadow.di = 0x0123;
    machine::Registers before = shadow;
    pc.machine.interrupt(0x10, shadow);
    EXPECT_EQ(shadow.es, before.es);
    EXPECT_EQ(shadow.di, before.di);
    EXPECT_EQ(shadow.ax, before.ax);
  }
}

TEST(Clock, BreakDownAndComposeAgree) {
  for (machine::DateTime t : {machine::DateTime{2004, 3, 15, 14, 7, 32, 0, 1}, machine::DateTime{1980, 1, 1, 0, 0, 0, 0, 2},
                              machine::DateTime{2000, 2, 29, 23, 59, 59, 999, 2}}) {
    machine::DateTime back = machine::Clock::breakDown(machine::Clock::compose(t));
    EXPECT_EQ(back.year, t.year);
    EXPECT_EQ(back.month, t.month);
    EXPECT_EQ(back.day, t.day);
    EXPECT_EQ(back.hour, t.hour);
    EXPECT_EQ(back.second, t.second);
    EXPECT_EQ(back.weekday, t.weekday);
  }
}

}  // namespace
