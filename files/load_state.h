#pragma once
#include <cstdint>

#include "core/fixed_string.h"

namespace core { struct Program; }

namespace files {

// What file loading keeps between loads and sections.
struct LoadState {
  core::FixedString<80> appendTargetName;
  // 0: no sectioned file loaded.
  int16_t sectionLinesRead = 0;
  core::FixedString<80> sectionOutputName;
  bool lastSectionLoaded = false;
  bool keepAsking = true;
  int16_t longLineChoice = 1;

  bool sectioned() const { return sectionLinesRead > 0; }
};

LoadState& loadState(core::Program& p);

}  // namespace files
