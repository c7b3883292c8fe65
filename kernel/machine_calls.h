#pragma once
#include <cstdint>

#include "platform/machine/registers.h"

namespace machine { class Machine; }

namespace kernel {

// The kernel reaches DOS and the BIOS through platform/machine's typed
// calls (dos_calls.h, bios_calls.h), and the EMS manager here: INT 67h
// through the current vector table, repeated while the manager answers
// busy (82h).  The status is in AH of the answer.
machine::Registers emsCall(machine::Machine& m, machine::Registers r);
constexpr uint8_t kEmsBusy = 0x82;

// Interrupt controller: mask IRQ 0 and 1, returning the mask as it was.
uint8_t maskTimerAndKeyboard(machine::Machine& m);
void restorePicMask(machine::Machine& m, uint8_t saved);

// The kernel's beep: timer channel 2, mode 3, divisor FAFAh, the speaker
// gate open for a busy loop, port 61h restored.
void beep(machine::Machine& m);

}  // namespace kernel
