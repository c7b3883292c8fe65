#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace kernel {

struct KernelState;
struct MemoryLayout;

// The kernel's start-up before the program logic runs: the DOS version
// (before 3.0: "DOS 3.00 or later required" and the end of the program,
// before any vector is touched), the snapshot of the vector table, the
// search for expanded memory, the PSP copy at the end of the kernel.
// Lays the program's image out too: the program logic's code is a pattern
// here, so that a broken exchange shows.
void startUp(machine::Machine& m, KernelState& s, const MemoryLayout& layout);

// The oldest DOS the program runs on, and what it says under an older one.
constexpr uint8_t kLowestDosMajor = 3;
constexpr char kOldDosText[] = "DOS 3.00 or later required";

// The bytes the program logic's code area is filled with.
constexpr char kCodePattern[] = "VELDRIX PROGRAM LOGIC CODE ";

}  // namespace kernel
