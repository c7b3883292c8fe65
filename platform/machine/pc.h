#pragma once
#include <memory>

#include "platform/machine/keyboard_bios.h"
#include "platform/machine/machine.h"
#include "platform/machine/timer_bios.h"
#include "platform/machine/video_bios.h"

namespace machine {

// How the simulated PC is put together, like a PC's CONFIG.SYS.
struct PcSettings {
  VideoBios::Adapter adapter = VideoBios::Adapter::Vga;
};

// One simulated PC with its BIOS services installed.  DOS, EMS and the
// printer are installed on top of it by their own classes.
class Pc {
 public:
  Pc(Clock& clock, const PcSettings& settings = {});

  Machine machine;
  KeyboardBios keyboard;
  TimerBios timer;
  VideoBios video;
};

}  // namespace machine
