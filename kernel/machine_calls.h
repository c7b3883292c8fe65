#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace kernel {

// The kernel reaches DOS, the BIOS and the EMS manager through
// the PC's typed calls (pc/calls: dos_calls.h, bios_calls.h, ems_calls.h);
// what is left here are the ports it programs itself.

// Interrupt controller: mask IRQ 0 and 1, returning the mask as it was.
uint8_t maskTimerAndKeyboard(machine::Machine& m);
void restorePicMask(machine::Machine& m, uint8_t saved);

// The kernel's beep: timer channel 2, mode 3, divisor FAFAh, the speaker
// gate open for a busy loop, port 61h restored.
void beep(machine::Machine& m);

}  // namespace kernel
