#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace popup {

// The pop-up cycle's own variables.
struct PopUpState {
  static constexpr core::Place kPlace = core::Place::popUp;
  // Keystroke text waiting to be placed in the BIOS key buffer.
  core::FixedString<160> keysToType;
  // The time text last shown while an alarm note rings.
  core::FixedString<8> lastTime;
  // The kernel took the installation; later Activates are pop-downs.
  bool installed = false;
  // Failed installations in a row; the second gives the resident run up.
  int16_t failedInstallations = 0;
};

PopUpState& popUpState(core::Program& p);

}  // namespace popup
