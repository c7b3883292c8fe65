#pragma once
#include <cstdint>
#include <random>

namespace soak {

// The figures of the swap cycles.
struct SwapFigures {
  int cycles = 0, popUps = 0;
  int emsBusy = 0, emsFailure = 0, diskFull = 0, writeProtect = 0, notReady = 0, imageRemoved = 0, imageLinked = 0;
  int textRescued = 0;  // a failed disk swap whose text reached the emergency copy
  int endedWithMessage = 0;  // a failed swap that ended the interrupted program, as it must
  long filesChecked = 0;
  int lost = 0;
};

// Pop-ups and pop-downs of the resident program, its image swapped
// through expanded memory or the swap files, with a fault armed at a
// random wake-up: each cycle either goes on with the interrupted
// program's memory and every file on the drives as they were, or ends the
// interrupted program with the swap error message.  The program's text is
// never lost: whole at every wake-up, and after a failed disk swap in the
// emergency copy the resident run writes.
void runSwapCycles(int cycles, std::mt19937& rng, SwapFigures& figures);

}  // namespace soak
