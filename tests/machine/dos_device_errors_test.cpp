#include <gtest/gtest.h>

#include <filesystem>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"
#include "pc/hardware/event_source.h"

namespace {

using dos_tests::DosBench;
using machine::Registers;
namespace doserr = machine::doserr;
namespace criterr = machine::criterr;

size_t entriesIn(const std::string& dir) {
  return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// An INT 24h handler that records what it was told and answers as set.
struct CriticalWatch {
  struct Call {
    uint8_t ah, al;
    uint16_t di;
    uint8_t criticalFlag, inDos;
  };
  CriticalWatch(DosBench& b, uint8_t given) : answer(given) {
    b.pc.machine.setVector(0x24, b.pc.machine.registerHandler("test critical", [this, &b](Registers& r) {
      machine::FarPtr in = b.pc.dos.inDosAddress();
      calls.push_back({r.ah(), r.al(), r.di, b.mem().read8(in.segment, uint16_t(in.offset - 1)),
                       b.mem().read8(in.segment, in.offset)});
      if (onCall) onCall();
      r.setAl(this->answer);
    }));
  }
  uint8_t answer;
  std::function<void()> onCall;
  std::vector<Call> calls;
};

TEST(DosDeviceErrors, ADiskFullWriteLeavesTheOldFileIntact) {
  DosBench b;
  b.dir.write("data.txt", "old contents");
  b.pc.dos.fileSystem().driveSetting(2)->fullAfterBytes = 10;
  Registers c = b.create("DATA.TXT");
  ASSERT_FALSE(c.carry());
  Registers w = b.write(c.ax, std::string(100, 'x'));
  EXPECT_FALSE(w.carry());
  EXPECT_EQ(w.ax, 10);  // DOS's answer to a full disk: fewer bytes than asked
  b.close(c.ax);
  EXPECT_EQ(b.dir.read("data.txt"), "old contents");
  EXPECT_EQ(entriesIn(b.dir.path()), 1u);  // no temporary left behind
}

TEST(DosDeviceErrors, AProgramThatEndsWithoutClosingLeavesTheOldFile) {
  DosBench b;
  b.dir.write("data.txt", "old contents");
  b.pc.dos.loadProgram();
  Registers c = b.create("DATA.TXT");
  b.write(c.ax, "half of the new");
  EXPECT_THROW(b.call(0x4C, 0), machine::ProgramExit);
  EXPECT_EQ(b.dir.read("data.txt"), "old contents");
  EXPECT_EQ(entriesIn(b.dir.path()), 1u);
}

TEST(DosDeviceErrors, AWriteProtectedDriveReachesInt24AndTheCallFails) {
  DosBench b;
  b.dir.write("there.txt", "kept");
  b.pc.dos.fileSystem().driveSetting(2)->readOnly = true;
  CriticalWatch watch(b, criterr::kFail);
  struct Case {
    const char* what;
    std::function<Registers()> call;
  } cases[] = {
      {"create", [&] { return b.create("NEW.TXT"); }},
      {"delete", [&] { return b.callWithPath(0x41, "THERE.TXT"); }},
      {"open for writing", [&] { return b.open("THERE.TXT", 1); }},
      {"rename", [&] { return b.rename("THERE.TXT", "ELSE.TXT"); }},
      {"make directory", [&] { return b.callWithPath(0x39, "NEWDIR"); }},
  };
  for (const Case& c : cases) {
    watch.calls.clear();
    Registers r = c.call();
    EXPECT_TRUE(r.carry()) << c.what;
    EXPECT_EQ(r.ax, doserr::kWriteProtect) << c.what;
    ASSERT_EQ(watch.calls.size(), 1u) << c.what;
    const auto& call = watch.calls[0];
    EXPECT_EQ(call.di & 0xFF, criterr::kWriteProtected);
    EXPECT_EQ(call.al, 2);  // drive C:
    EXPECT_TRUE(call.ah & criterr::kWriting);
    EXPECT_TRUE(call.ah & criterr::kFailAllowed);
    EXPECT_FALSE(call.ah & criterr::kCharacterDevice);
    EXPECT_EQ(call.criticalFlag, 1);
    EXPECT_EQ(call.inDos, 0);
  }
  EXPECT_EQ(b.dir.read("there.txt"), "kept");
  EXPECT_EQ(entriesIn(b.dir.path()), 1u);
  // Reading needs no writing: it works.
  Registers o = b.open("THERE.TXT");
  ASSERT_FALSE(o.carry());
  EXPECT_EQ(b.read(o.ax), "kept");
}

TEST(DosDeviceErrors, ANotReadyDriveFailsThroughTheDefaultHandler) {
  DosBench b;
  b.dir.write("there.txt", "x");
  b.pc.dos.fileSystem().driveSetting(2)->notReady = true;
  uint16_t error = 0;
  b.findAll("C:\\*.*", 0x37, &error);
  EXPECT_EQ(error, doserr::kNotReady);
  EXPECT_EQ(b.open("THERE.TXT").ax, doserr::kNotReady);
  EXPECT_EQ(b.callWithPath(0x3B, "\\").ax, doserr::kNotReady);
}

TEST(DosDeviceErrors, RetryAfterTheCauseIsGoneSucceeds) {
  DosBench b;
  b.dir.write("there.txt", "late");
  auto* drive = b.pc.dos.fileSystem().driveSetting(2);
  drive->notReady = true;
  CriticalWatch watch(b, criterr::kRetry);
  watch.onCall = [&] {
    if (watch.calls.size() == 2) drive->notReady = false;  // the door is shut at the second question
  };
  Registers o = b.open("THERE.TXT");
  ASSERT_FALSE(o.carry());
  EXPECT_EQ(watch.calls.size(), 2u);
  EXPECT_EQ(watch.calls[0].di, criterr::kNotReady);
  EXPECT_EQ(b.read(o.ax), "late");
}

TEST(DosDeviceErrors, AbortEndsTheProgram) {
  DosBench b;
  b.pc.dos.loadProgram();
  b.pc.dos.fileSystem().driveSetting(2)->readOnly = true;
  CriticalWatch watch(b, criterr::kAbort);
  EXPECT_THROW(b.create("NEW.TXT"), machine::ProgramExit);
  EXPECT_EQ(b.pc.dos.currentPsp(), b.pc.dos.shellPsp());
  EXPECT_EQ(b.call(0x4D).ah(), 2);
  EXPECT_EQ(b.pc.dos.inDosCount(), 0);
}

TEST(DosDeviceErrors, PrinterWithoutAServiceIsNotReady) {
  DosBench b;
  CriticalWatch watch(b, criterr::kFail);
  Registers r = b.write(4, "x");  // standard handle 4: PRN
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, doserr::kNotReady);
  ASSERT_EQ(watch.calls.size(), 1u);
  EXPECT_TRUE(watch.calls[0].ah & criterr::kCharacterDevice);
}

}  // namespace
