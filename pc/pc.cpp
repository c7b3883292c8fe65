#include "pc/pc.h"

#include <cstdlib>

namespace machine {

PcSettings PcSettings::fromEnvironment() {
  PcSettings s;
  auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
  s.dos = DosSettings::fromEnvironment(lookup);
  s.ems = EmsSettings::fromEnvironment(lookup);
  s.printer = PrinterSetting::fromEnvironment(lookup);
  s.notify = NotifySetting::fromEnvironment(lookup);
  return s;
}

namespace {

// The printer hands the host its text in the form of the host's new texts.
PrinterSetting printerFor(const PcSettings& settings) {
  PrinterSetting s = settings.printer;
  s.utf8Text = settings.dos.text.newTextsUtf8;
  return s;
}

}  // namespace

Pc::Pc(Clock& clock, const PcSettings& settings)
    : machine(clock), keyboard(machine), timer(machine), video(machine), ems(machine, settings.ems),
      dos(machine, settings.dos), printer(machine, printerFor(settings)),
      notifier(machine, settings.notify) {
  keyboard.install();
  timer.install();
  video.install(settings.adapter);
  printer.install();
  notifier.install();
  ems.install();
  dos.install();
  dos.setEmsPresent(ems.present());
}

}  // namespace machine
