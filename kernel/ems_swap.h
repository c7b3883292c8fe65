#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace kernel {

struct KernelState;

// The swapped region in expanded memory: N = regionParagraphs / 1024 + 2
// pages; the region is N - 1 blocks of 16 KB (the last one rounded up).
// While the program sleeps its image is in logical pages 1 to N - 1 and
// page 0 is free; while it is awake the interrupted program's blocks are in
// pages 0 to N - 2.  The spare page lets every exchange run through the one
// physical page 0 of the frame, with no buffer in conventional memory.
constexpr uint16_t kEmsPageParagraphs = 1024;
uint16_t emsPagesFor(uint16_t regionParagraphs);

// Each returns false when the manager failed (any status but busy).
// At installation: N pages allocated, region block i into page i + 1.
bool emsStoreImage(machine::Machine& m, KernelState& s);
// At pop-up: the interrupted program's blocks out, the image in.
bool emsSwapIn(machine::Machine& m, KernelState& s);
// At pop-down: the image out, the interrupted program's blocks back.
bool emsSwapOut(machine::Machine& m, KernelState& s);

}  // namespace kernel
