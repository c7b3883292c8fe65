#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "interrupted_program.h"
#include "kernel/kernel_start.h"
#include "kernel_fixture.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/abi/key_stroke.h"
#include "pc/hardware/vector_table.h"

namespace {

using machine::FarPtr;
using machine::Registers;
using machine::VectorTableImage;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
namespace scan = machine::scan;
namespace mod = machine::mod;

constexpr uint8_t kCtrlAlt = mod::kCtrl | mod::kAlt;

FarPtr vectorIn(const VectorTableImage& t, uint8_t n) {
  return FarPtr{uint16_t(t.vectors[n * 4] | t.vectors[n * 4 + 1] << 8),
                uint16_t(t.vectors[n * 4 + 2] | t.vectors[n * 4 + 3] << 8)};
}

uint16_t blockSize(KernelRig& rig, uint16_t segment) {
  for (const auto& b : rig.pc.dos.memory().blocks())
    if (b.segment == segment) return b.paragraphs;
  return 0;
}

void setVector(KernelRig& rig, uint8_t n, FarPtr p) {
  Registers r;
  r.setAh(0x25);
  r.setAl(n);
  r.ds = p.segment;
  r.dx = p.offset;
  rig.dos(r);
}

TEST(StartUp, UnderDos211EndsWithTheMessageBeforeAnyVectorIsTouched) {
  KernelRig::Options o;
  o.dosMajor = 2;
  o.dosMinor = 11;
  KernelRig rig(o);
  VectorTableImage before = VectorTableImage::take(rig.memory());
  bool ran = false;
  try {
    rig.start([&] { ran = true; });
    ADD_FAILURE() << "the program went on";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(rig.host.screen().row(1), "DOS 3.00 or later required");
  EXPECT_EQ(rig.pc.video.cursor().column, 26) << "no line end after the bell";
  EXPECT_TRUE(VectorTableImage::take(rig.memory()) == before);
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, rig.psp);
}

TEST(StartUp, MemoryLayoutAndResidentSizes) {
  struct Case {
    uint16_t emsPages;
    bool disk;
    uint16_t resident;
  };
  for (const Case& c : {Case{64, false, 444}, Case{64, true, 461}, Case{0, false, 11734}}) {
    KernelRig::Options o;
    o.emsPages = c.emsPages;
    o.swapDrive = c.disk;
    KernelRig rig(o);
    std::vector<uint8_t> psp = testing_support::memoryBytes(rig.pc, machine::Memory::linear(rig.psp, 0),
                                                            machine::Memory::linear(rig.psp, 256));
    rig.goResident({.beforeInstall = [&] {
      EXPECT_EQ(rig.program.data.segment(), rig.psp + 6293);
      EXPECT_EQ(std::memcmp(rig.memory().at(rig.layout.pspCopySegment(), 0), psp.data(), 256), 0)
          << "the PSP copy directly before the program logic's code";
      EXPECT_EQ(rig.layout.pspCopySegment() + 16, rig.layout.codeSegment());
      if (c.disk) {
        auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
        dir = "D:\\";
        auto& b = rig.program.data.get<kernel::KernelCallBlock>();
        b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
        kernel::kernelCall(rig.program);
      }
    }});
    kernel::KernelState& s = rig.state();
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&s), rig.memory().at(rig.psp + 0x10, 0)) << "in the resident part";
    EXPECT_EQ(s.fullParagraphs, 6293 + kernel::dataParagraphs + 8192 / 8);
    EXPECT_EQ(s.residentParagraphs, c.resident);
    EXPECT_EQ(blockSize(rig, rig.psp), c.resident) << "what DOS keeps";
    EXPECT_EQ(s.screenBuffer, rig.program.data.segment() + 4417);
    EXPECT_EQ(s.screenWords, 8192);
    EXPECT_TRUE(rig.pc.dos.lastEnding()->resident);
    EXPECT_EQ(rig.pc.dos.currentPsp(), rig.pc.dos.shellPsp()) << "DOS is back at its prompt";
  }
}

// The pattern repeats to the region's last byte, which ends within a copy.
TEST(StartUp, TheProgramLogicsCodeHoldsItsPatternToTheLastByte) {
  KernelRig rig;
  ASSERT_NE(rig.layout.codeParagraphs * 16 % (sizeof kernel::kCodePattern - 1), 0u);
  size_t wrong = SIZE_MAX;
  EXPECT_THROW(rig.start([&] {
    const uint8_t* code = rig.memory().at(rig.layout.codeSegment(), 0);
    wrong = 0;
    for (size_t i = 0; i < size_t(rig.layout.codeParagraphs) * 16; ++i)
      if (code[i] != uint8_t(kernel::kCodePattern[i % (sizeof kernel::kCodePattern - 1)])) ++wrong;
  }),
               machine::ProgramExit);
  EXPECT_EQ(wrong, 0u);
}

TEST(StartUp, AfterInstallationTheVectorTableIsTheOneFoundAtStartUpPlusTheHooks) {
  KernelRig rig;
  VectorTableImage atStart = VectorTableImage::take(rig.memory());
  const FarPtr own{0x0010, 0x4321};
  rig.goResident({.beforeInstall = [&] { setVector(rig, 0x60, own); },
                  .onWake = [&](const Wake&) {
                    EXPECT_EQ(rig.pc.machine.vector(0x60), own) << "in force while awake";
                    EXPECT_EQ(rig.pc.machine.vector(0x21), rig.kernel.handlers().dosFilter);
                    EXPECT_EQ(rig.pc.machine.vector(0x24), rig.kernel.handlers().criticalError);
                    EXPECT_EQ(rig.pc.machine.vector(0x1B), rig.kernel.handlers().breakKey);
                    EXPECT_EQ(rig.pc.machine.vector(0x08), vectorIn(atStart, 0x08)) << "no hooks while awake";
                    EXPECT_EQ(rig.memory().read8(0, 0x0504), 0x5A) << "the byte at 0504h stays as it is";
                    rig.memory().write8(0, 0x0504, 0xA5);
                  }});
  VectorTableImage installed = VectorTableImage::take(rig.memory());
  const std::set<int> hooks = {0x08, 0x09, 0x13, 0x21, 0x25, 0x26, 0x28};
  for (int n = 0; n < 255; ++n) {
    if (hooks.count(n))
      EXPECT_NE(vectorIn(installed, uint8_t(n)), vectorIn(atStart, uint8_t(n))) << n;
    else
      EXPECT_EQ(vectorIn(installed, uint8_t(n)), vectorIn(atStart, uint8_t(n))) << n;
  }
  EXPECT_TRUE(installed.low == atStart.low);
  EXPECT_EQ(rig.pc.machine.vector(0x08), rig.kernel.handlers().timer);
  EXPECT_EQ(rig.pc.machine.vector(0x21), rig.kernel.handlers().dosCall);

  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.memory().write8(0, 0x0504, 0x5A);
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  shell.readKey();
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.memory().read8(0, 0x0504), 0xA5);
  EXPECT_EQ(vectorIn(rig.state().programVectors, 0x21), rig.pc.dos.entry()) << "the saved table holds DOS";
  EXPECT_EQ(vectorIn(rig.state().programVectors, 0x60), own);
}

TEST(Install, WithNothingToWakeOnReturnsEightAndCanBeTriedAgain) {
  KernelRig rig;
  std::vector<int16_t> results;
  rig.start([&] {
    auto& b = rig.program.data.get<kernel::KernelCallBlock>();
    b = {kernel::Activate, 0, 0, 0};
    kernel::kernelCall(rig.program);
    results.push_back(b.kernelResult);
    EXPECT_FALSE(rig.state().installed);
    EXPECT_NE(rig.pc.machine.vector(0x08), rig.kernel.handlers().timer) << "nothing hooked";
    b = {kernel::Activate, kernel::kDefaultHotKeyScan, kernel::kDefaultHotKeyShift, 0};
    kernel::kernelCall(rig.program);
    results.push_back(b.kernelResult);
  });
  ASSERT_EQ(results.size(), 1u) << "the second Activate installed and is asleep";
  EXPECT_EQ(results[0], kernel::result::kNothingToWakeOn);
  EXPECT_TRUE(rig.state().installed);
}

TEST(Install, WhenDosCannotGrowTheBlockReturnsTwo) {
  KernelRig rig;
  int16_t result = -2;
  EXPECT_THROW(rig.start([&] {
                 // Something of its own right above 10000 paragraphs.
                 Registers shrink;
                 shrink.setAh(0x4A);
                 shrink.es = rig.psp;
                 shrink.bx = 10000;
                 ASSERT_FALSE(rig.dos(shrink).carry());
                 Registers take;
                 take.setAh(0x48);
                 take.bx = 16;
                 ASSERT_FALSE(rig.dos(take).carry());
                 auto& b = rig.program.data.get<kernel::KernelCallBlock>();
                 b = {kernel::Activate, kernel::kDefaultHotKeyScan, kernel::kDefaultHotKeyShift, 0};
                 kernel::kernelCall(rig.program);
                 result = b.kernelResult;
                 EXPECT_FALSE(rig.state().installed);
               }),
               machine::ProgramExit);
  EXPECT_EQ(result, kernel::result::kNoMemory);
}

TEST(KernelCall, FunctionsNotOfferedAnswer65535AndChangeNothing) {
  KernelRig rig;
  rig.goResident({.onWake = [&](const Wake&) {
    auto& b = rig.program.data.get<kernel::KernelCallBlock>();
    kernel::KernelState before = rig.state();
    for (int16_t f : {12, 10, 1, 6, 8, 9, -3}) {
      b = {f, 111, 222, 333};
      kernel::kernelCall(rig.program);
      EXPECT_EQ(b.kernelResult, kernel::result::kNotOffered) << f;
      EXPECT_EQ(uint16_t(b.kernelResult), 65535);
      EXPECT_EQ(b.kernelFunction, f);
      EXPECT_EQ(b.kernelArg1, 111);
      EXPECT_EQ(b.kernelArg2, 222);
    }
    EXPECT_EQ(std::memcmp(&before, &rig.state(), sizeof before), 0);
    // Disk swapping is chosen before installation only.
    auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
    dir = "C:\\";
    b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
    kernel::kernelCall(rig.program);
    EXPECT_EQ(b.kernelResult, kernel::result::kNotOffered);
    EXPECT_EQ(rig.state().swapMedium, kernel::SwapMedium::Ems);
  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  shell.readKey();
  EXPECT_EQ(rig.wakes.size(), 1u);
}

TEST(StartUp, FindsExpandedMemoryThroughItsDevice) {
  struct Case {
    uint16_t pages;
    int busyAnswers;
    uint16_t frame, free;
  };
  for (const Case& c : {Case{64, 0, 0xD000, 64}, Case{20, 4, 0xD000, 20}, Case{0, 0, 0, 0}}) {
    KernelRig::Options o;
    o.emsPages = c.pages;
    KernelRig rig(o);
    rig.pc.ems.answerBusy(c.busyAnswers);
    rig.goResident({});
    EXPECT_EQ(rig.state().emsFrame, c.frame) << c.pages;
    EXPECT_EQ(rig.state().emsFreePages, c.free);
    EXPECT_EQ(rig.state().swapMedium, c.pages ? kernel::SwapMedium::Ems : kernel::SwapMedium::None);
  }
}

TEST(Install, AnEmsFailureWhileStoringTheImageEndsTheProgramItself) {
  KernelRig rig;
  rig.pc.ems.failFunction(0x43, 0x80);
  EXPECT_THROW(rig.goResident({}), machine::ProgramExit);
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, rig.psp);
  EXPECT_FALSE(rig.pc.dos.lastEnding()->resident);
  EXPECT_EQ(rig.host.screen().row(23), "Error during swap with expanded memory or disk file.");
  EXPECT_NE(rig.pc.machine.vector(0x08), rig.kernel.handlers().timer);
}

TEST(StartUp, AnEmsManagerErrorIsFatal) {
  KernelRig rig;
  rig.pc.ems.failFunction(0x41, 0x80);
  bool ran = false;
  EXPECT_THROW(rig.start([&] { ran = true; }), machine::ProgramExit);
  EXPECT_FALSE(ran);
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, rig.psp) << "the program itself ends";
  EXPECT_EQ(rig.host.screen().row(23), "Error during swap with expanded memory or disk file.");
  EXPECT_EQ(rig.host.screen().row(24), "Attempting to terminate process.");
  EXPECT_EQ(blockSize(rig, rig.psp), 0) << "its memory is given back";
}

}  // namespace
