#include "platform/machine/pc.h"

#include <cstdlib>

namespace machine {

PcSettings PcSettings::fromEnvironment() {
  PcSettings s;
  s.dos = DosSettings::fromEnvironment([](const char* name) { return std::getenv(name); });
  return s;
}

Pc::Pc(Clock& clock, const PcSettings& settings)
    : machine(clock), keyboard(machine), timer(machine), video(machine), dos(machine, settings.dos) {
  keyboard.install();
  timer.install();
  video.install(settings.adapter);
  dos.install();
}

}  // namespace machine
