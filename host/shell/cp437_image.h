#pragma once
#include <array>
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

// The same, frame after frame: the image is kept, and only the rows that
// changed since the last frame are converted again (an echo changes one);
// video memory gets the whole image every time.
class ScreenImage {
 public:
  void write(const Emulator& emulator, machine::Machine& m);

 private:
  static constexpr int kColumns = 80, kRows = 25;
  // Character and attribute of each cell, as video memory holds them.
  std::array<uint8_t, kColumns * kRows * 2> cells_{};
  ScreenVersion version_;
};

}  // namespace shell
