#pragma once
#include "core/data_segment_layout.h"

namespace core {

// How this run of the program was started (from the command line).
struct RunMode {
  static constexpr Place kPlace = Place::runMode;
  bool resident = false;
};

}  // namespace core
