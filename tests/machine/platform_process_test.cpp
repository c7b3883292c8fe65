#include <gtest/gtest.h>

#include "dos_bench.h"
#include "pc/abi/dos_memory_map.h"
#include "platform/process.h"

namespace {

TEST(PlatformProcess, ProgramPathIsReadFromTheEnvironment) {
  dos_tests::DosBench b;
  b.pc.dos.loadProgram("C:\\TOOLS\\VX.EXE");
  platform::Process process(b.pc.machine);
  EXPECT_EQ(process.programPath(), "C:\\TOOLS\\VX.EXE");

  // An environment with variables but no path after them (as DOS before
  // 3.0 leaves it), and one with nothing at all.
  const std::string environments[] = {std::string("A=1\0\0\0\0", 7), std::string("\0\0\0\0", 4)};
  const uint16_t env = b.pc.machine.memory().read16(b.pc.dos.currentPsp(), machine::psp::kEnvironment);
  for (const std::string& bytes : environments) {
    b.mem().copyIn(machine::Memory::linear(env, 0), bytes.data(), bytes.size());
    EXPECT_EQ(process.programPath(), "") << bytes.size();
  }
}

TEST(PlatformProcess, CommandTailIsTheTextAfterItsLengthByte) {
  dos_tests::DosBench b;
  b.pc.dos.loadProgram("C:\\VX.EXE", " /M /S=C:\\TMP");
  platform::Process process(b.pc.machine);
  EXPECT_EQ(process.commandTail(), " /M /S=C:\\TMP");

  // Written by hand: the length byte counts, a CR ends the text early.
  const uint16_t psp = b.pc.dos.currentPsp();
  const std::string raw = std::string("\x05/Q\r/E", 6);
  b.mem().copyIn(machine::Memory::linear(psp, machine::psp::kCommandTail), raw.data(), raw.size());
  EXPECT_EQ(process.commandTail(), "/Q");
  b.mem().write8(psp, machine::psp::kCommandTail, 0);
  EXPECT_EQ(process.commandTail(), "");
}

TEST(PlatformProcess, EndIsTheProcessEndOfDos) {
  dos_tests::DosBench b;
  uint16_t psp = b.pc.dos.loadProgram("C:\\VX.EXE");
  platform::Process process(b.pc.machine);
  try {
    process.end(3);
    FAIL() << "end came back";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
  ASSERT_TRUE(b.pc.dos.lastEnding().has_value());
  EXPECT_EQ(b.pc.dos.lastEnding()->psp, psp);
  EXPECT_EQ(b.pc.dos.lastEnding()->code, 3);
  EXPECT_FALSE(b.pc.dos.lastEnding()->resident);
}

}  // namespace
