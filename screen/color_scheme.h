#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace screen {

// The three colours from the options and the attributes made of them.
struct ColorScheme {
  static constexpr core::Place kPlace = core::Place::colorScheme;
  int16_t foreColor = 7;
  int16_t backColor = 0;
  int16_t highColor = 15;
  uint8_t normalAttr = 0x07;
  uint8_t highlightAttr = 0x0F;
  uint8_t reverseAttr = 0x70;

  // Resets invisible colours (fore = back) and derives the attributes.
  void derive();
};

ColorScheme& colors(core::Program& p);

}  // namespace screen
