#pragma once

namespace machine {
class Machine;
struct Registers;
}  // namespace machine

namespace kernel {

struct HandlerAddresses;
struct KernelState;

// The two sequences that hand the machine from the interrupted program to
// the program logic and back.  The switch of stacks between them is the
// caller's (ResidentKernel): these are the steps on either side of it.

// Pop-up up to the point where the program logic takes over: the
// interrupted program's context, screen state, DTA and PSP kept, its vector
// table exchanged for the program's (with the DOS filter and the
// critical-error handler in it), the image swapped in, the screen saved.
// False when the pop-up cannot be done (disk swapping with DOS busy): then
// it has beeped and the interrupted program simply goes on.
bool beginPopUp(machine::Machine& m, KernelState& s, const HandlerAddresses& h,
                const machine::Registers& interrupted);

// Pop-down on the program's side: its context and vector table kept (with
// DOS, not the filter, in INT 21h).
void beginPopDown(machine::Machine& m, KernelState& s, const machine::Registers& programCall);

// Pop-down on the interrupted side: screen restored, image swapped out and
// the interrupted program's memory back, its vectors, DTA and PSP back.
void finishPopDown(machine::Machine& m, KernelState& s);

// The last step of either: the hot key live again after one quiet tick,
// the interrupted program's interrupt flag as it was.
void resumeInterrupted(machine::Machine& m, KernelState& s);

}  // namespace kernel
