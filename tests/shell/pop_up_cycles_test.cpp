#include <gtest/gtest.h>

#include <fstream>

#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;

// Up and down many times while the shell keeps printing underneath; the
// shell's output keeps feeding its screen and never the program's.
TEST(PopUpCycles, HundredsOfPopUpsWhileTheShellPrints) {
  constexpr size_t kCycles = 200;
  ShellRig rig;
  bool programScreenIntact = true;
  size_t answered = 0;
  rig.awakeStep = [&] {
    if (answered == rig.wakes.size()) return;
    // The program's screen is untouched by the shell's output.
    const uint8_t* cells = rig.pc.video.visibleCells();
    programScreenIntact &= cells[0] == 'V' && cells[1] == 0x1F && cells[2 * 80 * 12] == ' ';
    answered = rig.wakes.size();
    rig.terminal.type("\x1bq");
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // Printing all along, in bursts, so that output arrives at every moment
  // of the cycle without the emulator's work filling the test's time.
  // It stops when told by a file: a Ctrl-C can fall between two of the
  // loop's jobs and reach no process at all.
  rig.terminal.type("i=0; while [ ! -e stop ]; do echo line $i; i=$((i+1)); "
                    "[ $((i % 20)) = 0 ] && sleep 0.01; done; echo fini''shed\r");
  ASSERT_TRUE(rig.runUntilShown("line 1")) << "printing before the first pop-up";
  for (size_t n = 1; n <= kCycles; ++n) {
    rig.terminal.type("\x1b\x05");
    ASSERT_TRUE(rig.runUntil([&] { return rig.wakes.size() == n && !rig.kernel.programAwake() &&
                                          rig.kernel.state().quietTicks == 0; }, 5000))
        << "cycle " << n;
  }
  EXPECT_TRUE(programScreenIntact);
  EXPECT_FALSE(rig.terminal.shows("VELDRIX")) << "asleep, the terminal shows the shell";
  std::ofstream(rig.dir.path() + "/stop").put('\n');
  ASSERT_TRUE(rig.runUntilShown("finished", 20000)) << rig.terminal.screenText();
  rig.terminal.type("echo still' 'here\r");  // its echo on the screen is not the answer
  EXPECT_TRUE(rig.runUntilShown("still here", 20000)) << rig.terminal.screenText();
}

}  // namespace
