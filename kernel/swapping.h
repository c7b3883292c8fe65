#pragma once
#include <cstdint>

#include "pc/abi/far_pointer.h"

namespace machine { class Machine; }

namespace kernel {

struct KernelState;

// When a swap fails, which process is ended: at start-up and installation
// the program itself, during a pop-up or pop-down the interrupted program,
// whose memory can no longer be trusted.
enum class SwapMoment { StartUp, PopUpOrDown };

// At installation, once the full size is known: disk when UseDiskSwap
// chose it (461 paragraphs stay resident), else EMS when enough pages are
// free (444), else nothing (the full size).  Stores the image for the
// first time; the critical-error handler stands in INT 24h meanwhile.
void setUpSwap(machine::Machine& m, KernelState& s, machine::FarPtr criticalErrorHandler);

// The exchanges of the region with the interrupted program's memory, run
// with IRQ 0 and 1 masked by the caller.  A failure ends a process, but
// one of swapIn found before the region was touched: then it returns
// false and the pop-up is to be given up.
bool swapIn(machine::Machine& m, KernelState& s);
void swapOut(machine::Machine& m, KernelState& s);

// "Error during swap with expanded memory or disk file." and the end of a
// process; never returns.
[[noreturn]] void fatalSwapError(machine::Machine& m, KernelState& s, SwapMoment when);

}  // namespace kernel
