#include <gtest/gtest.h>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"
#include "pc/ems/ems.h"

namespace {

using dos_tests::DosBench;
using machine::Ems;
using machine::Registers;
namespace st = machine::emsstatus;

Registers ems(DosBench& b, uint8_t ah, uint16_t bx = 0, uint16_t dx = 0, uint8_t al = 0) {
  Registers r;
  r.setAh(ah);
  r.setAl(al);
  r.bx = bx;
  r.dx = dx;
  b.pc.machine.interrupt(0x67, r);
  return r;
}

uint8_t frameByte(DosBench& b, int physical, uint16_t offset) {
  return b.mem().read8(Ems::kFrameSegment, uint16_t(physical * Ems::kPageBytes + offset));
}

TEST(Ems, IsFoundTheWayTheKernelLooksForIt) {
  DosBench b;
  Registers o = b.open("EMMXXXX0");
  ASSERT_FALSE(o.carry());
  Registers status;
  status.setAh(0x44);
  status.setAl(0x07);
  status.bx = o.ax;
  EXPECT_EQ(b.call(status).al(), 0xFF);
  EXPECT_FALSE(b.close(o.ax).carry());
  EXPECT_EQ(ems(b, 0x40).ah(), st::kOk);
  Registers v = ems(b, 0x46);
  EXPECT_EQ(v.ah(), st::kOk);
  EXPECT_EQ(v.al(), 0x32);
  EXPECT_EQ(ems(b, 0x41).bx, Ems::kFrameSegment);
  Registers counts = ems(b, 0x42);
  EXPECT_EQ(counts.bx, 64);
  EXPECT_EQ(counts.dx, 64);
}

TEST(Ems, AllocateMapSaveAndRestoreReallyMoveThePages) {
  DosBench b;
  Registers a = ems(b, 0x43, 3);
  ASSERT_EQ(a.ah(), st::kOk);
  uint16_t handle = a.dx;
  EXPECT_EQ(ems(b, 0x42).bx, 61);
  auto map = [&](uint16_t logical, uint8_t physical) { return ems(b, 0x44, logical, handle, physical).ah(); };

  ASSERT_EQ(map(0, 0), st::kOk);
  b.mem().write8(Ems::kFrameSegment, 0, 0xA0);
  b.mem().write8(Ems::kFrameSegment, 0x3FFF, 0xA1);
  ASSERT_EQ(map(1, 0), st::kOk);
  EXPECT_EQ(frameByte(b, 0, 0), 0);  // a fresh page
  b.mem().write8(Ems::kFrameSegment, 0, 0xB0);
  ASSERT_EQ(map(0, 0), st::kOk);
  EXPECT_EQ(frameByte(b, 0, 0), 0xA0);
  EXPECT_EQ(frameByte(b, 0, 0x3FFF), 0xA1);
  ASSERT_EQ(map(1, 3), st::kOk);
  EXPECT_EQ(frameByte(b, 3, 0), 0xB0);

  // Save the mapping, map something else in, and get the mapping back.
  ASSERT_EQ(ems(b, 0x47, 0, handle).ah(), st::kOk);
  EXPECT_EQ(ems(b, 0x47, 0, handle).ah(), st::kAlreadySaved);
  ASSERT_EQ(map(2, 0), st::kOk);
  b.mem().write8(Ems::kFrameSegment, 0, 0xC0);
  ASSERT_EQ(ems(b, 0x48, 0, handle).ah(), st::kOk);
  EXPECT_EQ(frameByte(b, 0, 0), 0xA0);
  EXPECT_EQ(frameByte(b, 3, 0), 0xB0);
  EXPECT_EQ(b.pc.ems.pageBytes(handle, 2)[0], 0xC0);
  EXPECT_EQ(ems(b, 0x48, 0, handle).ah(), st::kNotSaved);

  EXPECT_EQ(ems(b, 0x45, 0, handle).ah(), st::kOk);
  EXPECT_EQ(ems(b, 0x42).bx, 64);
  EXPECT_EQ(ems(b, 0x45, 0, handle).ah(), st::kBadHandle);
}

TEST(Ems, RefusesWhatCannotBeDone) {
  DosBench b;
  uint16_t handle = ems(b, 0x43, 2).dx;
  struct Case {
    const char* what;
    Registers r;
    uint8_t status;
  } cases[] = {
      {"no pages", ems(b, 0x43, 0), st::kZeroPages},
      {"more than the board", ems(b, 0x43, 65), st::kTooManyPages},
      {"more than are free", ems(b, 0x43, 63), st::kNotEnoughFree},
      {"physical page 4", ems(b, 0x44, 0, handle, 4), st::kBadPhysicalPage},
      {"logical page 2 of 2", ems(b, 0x44, 2, handle, 0), st::kBadLogicalPage},
      {"a handle never given", ems(b, 0x44, 0, 99, 0), st::kBadHandle},
      {"an unknown function", ems(b, 0x60), st::kBadFunction},
  };
  for (const Case& c : cases) EXPECT_EQ(c.r.ah(), c.status) << c.what;
  ASSERT_EQ(ems(b, 0x47, 0, handle).ah(), st::kOk);
  EXPECT_EQ(ems(b, 0x45, 0, handle).ah(), st::kMappingInUse);
}

TEST(Ems, TestSwitchesAnswerBusyOrFail) {
  DosBench b;
  b.pc.ems.answerBusy(2);
  EXPECT_EQ(ems(b, 0x43, 1).ah(), st::kBusy);
  EXPECT_EQ(ems(b, 0x43, 1).ah(), st::kBusy);
  EXPECT_EQ(b.pc.ems.freePages(), 64);  // busy calls did nothing
  EXPECT_EQ(ems(b, 0x43, 1).ah(), st::kOk);
  b.pc.ems.failFunction(0x46, st::kHardware);
  EXPECT_EQ(ems(b, 0x46).ah(), st::kHardware);
  EXPECT_EQ(ems(b, 0x46).ah(), st::kOk);
}

TEST(Ems, NoBoardMeansNoDeviceAndNoManager) {
  DosBench b([](machine::PcSettings& s, const dos_tests::TempDir&) { s.ems.pages = 0; });
  EXPECT_EQ(b.open("EMMXXXX0").ax, machine::doserr::kFileNotFound);
  EXPECT_FALSE(b.pc.machine.isHandler(b.pc.machine.vector(0x67)) &&
               b.pc.machine.handlerName(b.pc.machine.vector(0x67)) == "ems");
}

TEST(Ems, SettingsComeFromTheEnvironment) {
  auto lookup = [](const char* name) -> const char* {
    std::string n = name;
    if (n == "VELDRIX_EMS_PAGES") return "8";
    if (n == "VELDRIX_DOS_VERSION") return "3.30";
    if (n == "VELDRIX_DRIVE_D") return "/tmp,ro";
    return nullptr;
  };
  EXPECT_EQ(machine::EmsSettings::fromEnvironment(lookup).pages, 8);
  auto dos = machine::DosSettings::fromEnvironment(lookup);
  EXPECT_EQ(dos.versionMajor, 3);
  EXPECT_EQ(dos.versionMinor, 30);
  ASSERT_EQ(dos.drives.size(), 2u);
  EXPECT_EQ(dos.drives[1].letter, 'D');
  EXPECT_EQ(dos.drives[1].hostDirectory, "/tmp");
  EXPECT_TRUE(dos.drives[1].readOnly);
}

}  // namespace
