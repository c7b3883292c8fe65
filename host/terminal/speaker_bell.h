#pragma once
#include <cstdint>

#include "host/terminal/host_settings.h"

namespace host::terminal {

// The PC speaker heard as the terminal bell: told each change of the
// speaker (frequency 0 when it stops) at a moment of the machine's clock,
// it says when to ring, by the bell setting.
class SpeakerBell {
 public:
  explicit SpeakerBell(BellMode mode) : mode_(mode) {}
  // Whether this change rings the bell.
  bool changed(int frequency, int64_t nowMs);

 private:
  BellMode mode_;
  int64_t toneStartedMs_ = -1;
};

}  // namespace host::terminal
