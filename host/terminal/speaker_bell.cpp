#include "host/terminal/speaker_bell.h"

namespace host::terminal {

bool SpeakerBell::changed(int frequency, int64_t nowMs) {
  switch (mode_) {
    case BellMode::Off: return false;
    case BellMode::Every: return frequency > 0;
    case BellMode::Tones:
      // Rung when a tone ends, once it is known to be long enough.
      if (frequency > 0) {
        toneStartedMs_ = nowMs;
        return false;
      }
      if (toneStartedMs_ < 0) return false;
      const bool longEnough = nowMs - toneStartedMs_ >= kBellTonesMs;
      toneStartedMs_ = -1;
      return longEnough;
  }
  return false;
}

}  // namespace host::terminal
