#pragma once
#include <memory>

#include "platform/machine/dos.h"
#include "platform/machine/dos_settings.h"
#include "platform/machine/ems.h"
#include "platform/machine/keyboard_bios.h"
#include "platform/machine/machine.h"
#include "platform/machine/printer.h"
#include "platform/machine/timer_bios.h"
#include "platform/machine/video_bios.h"

namespace machine {

// How the simulated PC is put together, like a PC's CONFIG.SYS.
struct PcSettings {
  PcSettings() = default;
  PcSettings(VideoBios::Adapter a) : adapter(a) {}

  VideoBios::Adapter adapter = VideoBios::Adapter::Vga;
  DosSettings dos;
  EmsSettings ems;
  PrinterSetting printer;

  // The settings the VELDRIX_ environment variables give (dos_settings.h
  // lists them).
  static PcSettings fromEnvironment();
};

// One simulated PC with its BIOS services (LPT1 among them), DOS and the
// expanded memory manager installed.
class Pc {
 public:
  Pc(Clock& clock, const PcSettings& settings = {});

  Machine machine;
  KeyboardBios keyboard;
  TimerBios timer;
  VideoBios video;
  Ems ems;
  Dos dos;
  Printer printer;
};

}  // namespace machine
