#include "platform/machine/pc.h"

namespace machine {

Pc::Pc(Clock& clock, const PcSettings& settings)
    : machine(clock), keyboard(machine), timer(machine), video(machine) {
  keyboard.install();
  timer.install();
  video.install(settings.adapter);
}

}  // namespace machine
