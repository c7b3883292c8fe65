#pragma once
#include <cstdint>

namespace machine {
class Machine;
struct Registers;
}  // namespace machine

namespace kernel {

struct KernelState;

// The error a refused DOS call reports in AL, by function number.
uint8_t refusalCode(uint8_t function);

// DOS functions 48h and 49h of the awake program, served from the
// 321-paragraph reserve below the screen buffer whatever DOS is doing.
void serveMemoryRequest(KernelState& s, machine::Registers& r);

// INT 21h while the program is awake: memory from the reserve; EXEC and
// stay-resident never; nothing while DOS is busy; no character I/O when
// the pop-up came from DOS's idle interrupt; critical errors turned into
// error returns.
void popupDosFilter(machine::Machine& m, KernelState& s, machine::Registers& r);

// INT 24h while awake: the error is recorded and the DOS call fails.
void onCriticalError(KernelState& s, machine::Registers& r);

}  // namespace kernel
