#pragma once
#include <memory>

#include "pc/dos/dos.h"
#include "pc/dos/dos_settings.h"
#include "pc/ems/ems.h"
#include "pc/bios/keyboard_bios.h"
#include "pc/hardware/machine.h"
#include "pc/bios/notifier.h"
#include "pc/bios/printer.h"
#include "pc/bios/timer_bios.h"
#include "pc/bios/video_bios.h"

namespace machine {

// How the simulated PC is put together, like a PC's CONFIG.SYS.
struct PcSettings {
  PcSettings() = default;
  PcSettings(VideoBios::Adapter a) : adapter(a) {}

  VideoBios::Adapter adapter = VideoBios::Adapter::Vga;
  DosSettings dos;
  EmsSettings ems;
  PrinterSetting printer;
  NotifySetting notify;

  // The settings the VELDRIX_ environment variables give (dos_settings.h,
  // printer_setting.h and notify_setting.h list them).
  static PcSettings fromEnvironment();
};

// One simulated PC with its BIOS services (LPT1 and the notification
// device among them), DOS and the expanded memory manager installed.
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
  Notifier notifier;
};

}  // namespace machine
