#include "screen/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/hardware/ports.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramFixture;

std::string cellsAt(machine::Memory& m, uint16_t seg, uint16_t off, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(char(m.read8(seg, uint16_t(off + 2 * i))));
  return s;
}

TEST(ScreenWriter, CharacterZeroEndsTheText) {
  ProgramFixture f;
  screen::ScreenWriter w(f.program);
  w.write(std::string("abc\0def", 7), 0, 1, 1, 0x1E);
  machine::Memory& m = f.pc.machine.memory();
  EXPECT_EQ(cellsAt(m, 0xB800, 0, 6), "abc   ");
  EXPECT_EQ(m.read8(0xB800, 1), 0x1E);
  EXPECT_EQ(m.read8(0xB800, 7), 0x07);
}

TEST(ScreenWriter, PagesAndTheirLimits) {
  ProgramFixture f;
  screen::ScreenWriter w(f.program);
  machine::Memory& m = f.pc.machine.memory();
  w.write("P3", 3, 1, 1, 0x07);
  EXPECT_EQ(cellsAt(m, 0xB800, 3 * 4096, 2), "P3");
  // Outside pages 0-3 nothing is written anywhere.
  std::vector<uint8_t> before(m.at(0xB800, 0), m.at(0xB800, 0) + 0x8000);
  w.write("P4", 4, 1, 1, 0x07);
  w.write("PM", -1, 1, 1, 0x07);
  std::vector<uint8_t> after(m.at(0xB800, 0), m.at(0xB800, 0) + 0x8000);
  EXPECT_EQ(before, after);
}

TEST(ScreenWriter, TextRunsOnIntoTheNextRow) {
  ProgramFixture f;
  screen::ScreenWriter(f.program).write("0123456789", 0, 3, 76, 0x07);
  testing_support::ScreenShot s = f.screen();
  EXPECT_EQ(s.cells(3, 76, 80), "01234");
  EXPECT_EQ(s.cells(4, 1, 5), "56789");
}

TEST(ScreenWriter, MonochromeWritesToB000) {
  machine::PcSettings mono;
  mono.adapter = machine::VideoBios::Adapter::Monochrome;
  ProgramFixture f({2026, 1, 1, 0, 0, 0, 0, 4}, mono);
  screen::ScreenWriter(f.program).write("mono", 0, 2, 1, 0x07);
  EXPECT_EQ(cellsAt(f.pc.machine.memory(), 0xB000, 160, 4), "mono");
  EXPECT_NE(cellsAt(f.pc.machine.memory(), 0xB800, 160, 4), "mono");
}

// On a CGA every cell waits for the retrace; elsewhere the port is untouched.
TEST(ScreenWriter, OnlyACgaWaitsForTheRetrace) {
  for (auto adapter : {machine::VideoBios::Adapter::Cga, machine::VideoBios::Adapter::Vga}) {
    machine::PcSettings s;
    s.adapter = adapter;
    ProgramFixture f({2026, 1, 1, 0, 0, 0, 0, 4}, s);
    int before = f.pc.machine.ports().crtStatusReads();
    screen::ScreenWriter(f.program).write("snow", 0, 1, 1, 0x07);
    int reads = f.pc.machine.ports().crtStatusReads() - before;
    if (adapter == machine::VideoBios::Adapter::Cga)
      EXPECT_GE(reads, 8);
    else
      EXPECT_EQ(reads, 0);
    EXPECT_EQ(f.screen().cells(1, 1, 4), "snow");
    EXPECT_TRUE(f.pc.machine.interruptsEnabled());
  }
}

}  // namespace
