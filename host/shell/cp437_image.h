#pragma once
#include <cstdint>

#include "host/shell/emulator.h"

namespace machine {
class Machine;
}

namespace shell {

// The PC attribute (foreground low nibble, background bits 4-6) nearest
// to a shell cell's colours.
uint8_t attributeOf(const ShellCell& cell);
// The code page 437 byte shown for a cell; '?' where the PC has no glyph.
uint8_t characterOf(const ShellCell& cell);

// Writes the shell's screen into the active page of video memory as the
// PC would show it, and its cursor into the BIOS data area, so that what
// the kernel saves at a pop-up is what the user saw.  Rows the emulator
// does not have are blank.
void writeScreenImage(const Emulator& emulator, machine::Machine& m);

}  // namespace shell
