#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace screen {

// Where the line-input prompt's field stands while it edits line 0.
struct PromptField {
  static constexpr core::Slot kSlot = core::Slot::promptField;
  int16_t firstColumn = 1;
  int16_t width = 80;
  // The password form: the field shows a mask character for each one typed.
  bool masked = false;
};

}  // namespace screen
