#include "screen/sounds.h"

#include "core/program.h"

namespace screen {

SoundSettings& sounds(core::Program& p) { return p.data.get<SoundSettings>(); }

void click(core::Program& p) {
  const SoundSettings& s = sounds(p);
  if (s.clickFrequency > 0) p.platform.speaker.sound(s.clickFrequency, s.clickDuration);
}

}  // namespace screen
