#pragma once
#include <cstdint>
#include <random>

namespace soak {

// The figures of the swap cycles.
struct SwapFigures {
  int cycles = 0, popUps = 0;
  int emsBusy = 0, emsFailure = 0, diskFull = 0, writeProtect = 0, notReady = 0;
  int endedWithMessage = 0;  // a failed swap that ended the interrupted program, as it must
  long filesChecked = 0;
  int lost = 0;
};

// Pop-ups and pop-downs of the resident program, its image swapped
// through expanded memory or the swap files, with a fault armed at a
// random wake-up: each cycle either goes on with the interrupted
// program's memory and every file on the drives as they were, or ends the
// interrupted program with the swap error message.
void runSwapCycles(int cycles, std::mt19937& rng, SwapFigures& figures);

}  // namespace soak
