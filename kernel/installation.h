#pragma once
#include <cstdint>

namespace machine {
class Machine;
struct Registers;
}  // namespace machine

namespace kernel {

struct HandlerAddresses;
struct KernelCallBlock;
struct KernelState;
struct MemoryLayout;

// The first Activate: the hot key and the screen-copy option read, the
// memory block grown to the full size, the start-up vector table loaded
// back with the kernel's hooks in it, swapping set up and DOS asked to keep
// the resident part.  Returns the result code: 0 when the program has gone
// resident (the caller then lets the interrupted program run), 2 or 8 when
// it stays as it was, not installed.
int16_t install(machine::Machine& m, KernelState& s, const MemoryLayout& layout, const KernelCallBlock& call,
                const HandlerAddresses& handlers, const machine::Registers& callRegisters);

}  // namespace kernel
