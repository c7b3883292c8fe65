#pragma once
#include <cstdint>

namespace core {

// How this run of the program was started (from the command line).
struct RunMode {
  bool resident = false;
  // What the installation hands the kernel: the hot key (E with Ctrl and
  // Alt unless the options choose another) and the screen-copy option
  // (100: copy without waiting for the retrace).
  int16_t hotKeyScan = 18;
  int16_t hotKeyShift = 12;
  int16_t screenCopyOption = 0;
};

}  // namespace core
