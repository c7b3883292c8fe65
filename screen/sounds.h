#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace screen {

// The editor's sounds; all stay 0 with the quiet option.
struct SoundSettings {
  static constexpr core::Place kPlace = core::Place::soundSettings;
  int16_t clickFrequency = 4000;
  float clickDuration = 0.04f;  // clock ticks
  int16_t toneBase = 400;
  float toneDuration = 0.4f;
  void silence() { *this = SoundSettings{0, 0.0f, 0, 0.0f}; }
};

SoundSettings& sounds(core::Program& p);

// The short click of a refused action or a toggle.
void click(core::Program& p);

}  // namespace screen
