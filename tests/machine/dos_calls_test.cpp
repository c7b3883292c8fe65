#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dos_bench.h"
#include "pc/calls/dos_calls.h"
#include "pc/abi/dos_errors.h"

namespace {

using machine::FarPtr;
using machine::Machine;
using machine::Registers;
namespace dos = machine::dos;

// INT 21h replaced by a handler that keeps what it was given and answers
// as told.
struct Recorder {
  explicit Recorder(Machine& machine, uint8_t vector = 0x21) : m(machine) {
    m.setVector(vector, m.registerHandler("recorder", [this](Registers& r) {
      seen = r;
      ++calls;
      if (answer) answer(r);
    }));
  }
  Machine& m;
  Registers seen;
  int calls = 0;
  std::function<void(Registers&)> answer;
};

// -1: the register does not matter to the call.
struct Expected {
  int ah, al = -1, bx = -1, cx = -1, dx = -1, ds = -1, es = -1, si = -1, di = -1;
};

void expectRegisters(const Registers& r, const Expected& e, const std::string& name) {
  EXPECT_EQ(r.ah(), e.ah) << name;
  auto check = [&](int want, uint16_t got, const char* reg) {
    if (want >= 0) {
      EXPECT_EQ(got, uint16_t(want)) << name << " " << reg;
    }
  };
  check(e.al, r.al(), "AL");
  check(e.bx, r.bx, "BX");
  check(e.cx, r.cx, "CX");
  check(e.dx, r.dx, "DX");
  check(e.ds, r.ds, "DS");
  check(e.es, r.es, "ES");
  check(e.si, r.si, "SI");
  check(e.di, r.di, "DI");
}

TEST(DosCalls, PutTheirArgumentsWhereDosTakesThem) {
  const FarPtr a{0x0010, 0x5000}, b{0x0200, 0x6000};
  struct Case {
    const char* name;
    std::function<void(Machine&)> call;
    Expected want;
  } cases[] = {
      {"setVector", [&](Machine& m) { dos::setVector(m, 0x1C, a); }, {0x25, 0x1C, -1, -1, 0x0010, 0x5000}},
      {"getVector", [](Machine& m) { dos::getVector(m, 0x09); }, {0x35, 0x09}},
      {"setDta", [&](Machine& m) { dos::setDta(m, b); }, {0x1A, -1, -1, -1, 0x0200, 0x6000}},
      {"getDta", [](Machine& m) { dos::getDta(m); }, {0x2F}},
      {"setPsp", [](Machine& m) { dos::setPsp(m, 0x2222); }, {0x50, -1, 0x2222}},
      {"getPsp", [](Machine& m) { dos::getPsp(m); }, {0x62}},
      {"getInDosAddress", [](Machine& m) { dos::getInDosAddress(m); }, {0x34}},
      {"getDate", [](Machine& m) { dos::getDate(m); }, {0x2A}},
      {"majorVersion", [](Machine& m) { dos::majorVersion(m); }, {0x30}},
      {"currentDrive", [](Machine& m) { dos::currentDrive(m); }, {0x19}},
      {"selectDrive", [](Machine& m) { dos::selectDrive(m, 3); }, {0x0E, -1, -1, -1, 0x0003}},
      {"freeMemory", [](Machine& m) { dos::freeMemory(m, 0x4000); }, {0x49, -1, -1, -1, -1, -1, 0x4000}},
      {"resizeMemory", [](Machine& m) { dos::resizeMemory(m, 0x4000, 0x0123); },
       {0x4A, -1, 0x0123, -1, -1, -1, 0x4000}},
      {"stayResident", [](Machine& m) { dos::stayResident(m, 0x0300, 0); }, {0x31, 0, -1, -1, 0x0300}},
      {"endProcess", [](Machine& m) { dos::endProcess(m, 5); }, {0x4C, 5}},
      {"printString", [&](Machine& m) { dos::printString(m, a); }, {0x09, -1, -1, -1, 0x0010, 0x5000}},
      {"openFile", [&](Machine& m) { uint16_t h; dos::openFile(m, a, dos::kWriteAccess, h); },
       {0x3D, 1, -1, -1, 0x0010, 0x5000}},
      {"createFile", [&](Machine& m) { uint16_t h; dos::createFile(m, a, h); }, {0x3C, -1, -1, 0, 0x0010, 0x5000}},
      {"closeFile", [](Machine& m) { dos::closeFile(m, 7); }, {0x3E, -1, 7}},
      {"readFile", [&](Machine& m) { uint16_t n; dos::readFile(m, 7, b, 100, n); },
       {0x3F, -1, 7, 100, 0x0200, 0x6000}},
      {"writeFile", [&](Machine& m) { uint16_t n; dos::writeFile(m, 7, b, 100, n); },
       {0x40, -1, 7, 100, 0x0200, 0x6000}},
      {"deleteFile", [&](Machine& m) { dos::deleteFile(m, a); }, {0x41, -1, -1, -1, 0x0010, 0x5000}},
      {"seekToEnd", [](Machine& m) { dos::seekToEnd(m, 7); }, {0x42, 2, 7, 0, 0}},
      {"rename", [&](Machine& m) { dos::rename(m, a, b); }, {0x56, -1, -1, -1, 0x0010, 0x5000, 0x6000, -1, 0x0200}},
      {"inputStatus", [](Machine& m) { uint8_t s; dos::inputStatus(m, 7, s); }, {0x44, 0x07, 7}},
      {"findFirst", [&](Machine& m) { dos::findFirst(m, a, 0x10); }, {0x4E, -1, -1, 0x10, 0x0010, 0x5000}},
      {"findNext", [](Machine& m) { dos::findNext(m); }, {0x4F}},
      {"currentDirectory", [&](Machine& m) { dos::currentDirectory(m, 2, b); },
       {0x47, -1, -1, -1, -1, 0x6000, -1, 0x0200}},
      {"trueName", [&](Machine& m) { dos::trueName(m, a, b); }, {0x60, -1, -1, -1, -1, 0x5000, 0x6000, 0x0010, 0x0200}},
      {"changeDirectory", [&](Machine& m) { dos::changeDirectory(m, a); }, {0x3B, -1, -1, -1, 0x0010, 0x5000}},
  };
  dos_tests::DosBench bench;
  Recorder rec(bench.pc.machine);
  for (const Case& c : cases) {
    int before = rec.calls;
    c.call(bench.pc.machine);
    ASSERT_EQ(rec.calls, before + 1) << c.name;
    expectRegisters(rec.seen, c.want, c.name);
  }
}

TEST(DosCalls, ReadTheirAnswersFromDosRegisters) {
  dos_tests::DosBench bench;
  Machine& m = bench.pc.machine;
  Recorder rec(m);
  rec.answer = [](Registers& r) {
    r.ax = uint16_t((r.ah() << 8) | 0x41);  // AL answers
    r.bx = 0x1111;
    r.es = 0x2222;
    r.cx = 2027;
    r.dx = 0x0C1F;  // DH month 12, DL day 31
  };
  EXPECT_EQ(dos::getVector(m, 9), (FarPtr{0x1111, 0x2222}));
  EXPECT_EQ(dos::getDta(m), (FarPtr{0x1111, 0x2222}));
  EXPECT_EQ(dos::getInDosAddress(m), (FarPtr{0x1111, 0x2222}));
  EXPECT_EQ(dos::getPsp(m), 0x1111);
  EXPECT_EQ(dos::currentDrive(m), 0x41);
  EXPECT_EQ(dos::majorVersion(m), 0x41);
  dos::Date d = dos::getDate(m);
  EXPECT_EQ(d.year, 2027);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(d.weekday, 0x41);

  // Failures: the code in AX with carry; a carry without a code is still
  // a failure.
  struct Failure {
    uint16_t ax;
    bool carry;
    uint16_t code;
  } failures[] = {{5, true, 5}, {0, true, 1}, {5, false, 0}};
  for (const Failure& f : failures) {
    rec.answer = [&](Registers& r) {
      r.ax = f.ax;
      r.setCarry(f.carry);
    };
    uint16_t handle = 0xBEEF;
    EXPECT_EQ(dos::openFile(m, FarPtr{0, 0x5000}, 0, handle), f.code) << f.ax << " " << f.carry;
    EXPECT_EQ(handle, f.code ? 0xBEEF : f.ax) << "the handle is only taken from a call that succeeded";
    uint16_t done = 0xBEEF;
    EXPECT_EQ(dos::readFile(m, 3, FarPtr{0, 0x5000}, 10, done), f.code);
    EXPECT_EQ(done, f.code ? 0 : f.ax) << "a failed transfer moved nothing";
  }
}

TEST(DosCalls, WorkAgainstDos) {
  dos_tests::DosBench bench;
  Machine& m = bench.pc.machine;
  constexpr uint16_t kScratch = dos_tests::DosBench::kScratch;

  FarPtr handler = m.registerHandler("test handler", [](Registers&) {});
  dos::setVector(m, 0x60, handler);
  EXPECT_EQ(m.vector(0x60), handler);
  EXPECT_EQ(dos::getVector(m, 0x60), handler);

  dos::setDta(m, FarPtr{0x0100, kScratch});
  EXPECT_EQ(dos::getDta(m), (FarPtr{0x0100, kScratch}));
  EXPECT_EQ(dos::getPsp(m), bench.pc.dos.currentPsp());
  EXPECT_EQ(dos::getInDosAddress(m), bench.pc.dos.inDosAddress());
  EXPECT_GE(dos::majorVersion(m), 3);
  EXPECT_EQ(dos::currentDrive(m), 2);  // C:
  // The code pages of a PC built by hand: files may be UTF-8, new texts PC bytes.
  uint16_t active = 0, system = 0;
  ASSERT_EQ(dos::globalCodePage(m, active, system), 0);
  EXPECT_EQ(active, 437);
  EXPECT_EQ(system, 65001);

  const FarPtr name{0x0000, kScratch}, data{0x0400, kScratch};
  bench.mem().writeAsciiz(kScratch, 0, "NOTE.TXT");
  bench.mem().writeAsciiz(kScratch, 0x0400, "hello world");
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(dos::createFile(m, name, handle), 0);
  ASSERT_EQ(dos::writeFile(m, handle, data, 5, done), 0);
  EXPECT_EQ(done, 5);
  ASSERT_EQ(dos::closeFile(m, handle), 0);

  ASSERT_EQ(dos::openFile(m, name, dos::kWriteAccess, handle), 0);
  ASSERT_EQ(dos::seekToEnd(m, handle), 0);
  ASSERT_EQ(dos::writeFile(m, handle, FarPtr{0x0405, kScratch}, 6, done), 0);
  ASSERT_EQ(dos::closeFile(m, handle), 0);
  EXPECT_EQ(bench.dir.read("note.txt"), "hello world");

  ASSERT_EQ(dos::openFile(m, name, dos::kReadAccess, handle), 0);
  ASSERT_EQ(dos::readFile(m, handle, FarPtr{0x0800, kScratch}, 64, done), 0);
  EXPECT_EQ(done, 11);
  EXPECT_EQ(bench.mem().readAsciiz(kScratch, 0x0800, 11), "hello world");
  // Read again from the start.
  ASSERT_EQ(dos::seekToStart(m, handle), 0);
  ASSERT_EQ(dos::readFile(m, handle, FarPtr{0x0800, kScratch}, 5, done), 0);
  EXPECT_EQ(bench.mem().readAsciiz(kScratch, 0x0800, 5), "hello");
  ASSERT_EQ(dos::closeFile(m, handle), 0);
  EXPECT_EQ(dos::closeFile(m, handle), machine::doserr::kInvalidHandle);

  ASSERT_EQ(dos::deleteFile(m, name), 0);
  EXPECT_FALSE(bench.dir.exists("note.txt"));
  EXPECT_EQ(dos::openFile(m, name, dos::kReadAccess, handle), machine::doserr::kFileNotFound);
}

}  // namespace
