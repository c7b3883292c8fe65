#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace alarms {

// The lock's own record, alive while the lock runs: the password is wiped
// from it (and from the prompt's line 0) as soon as the lock ends.
struct LockState {
  static constexpr core::Place kPlace = core::Place::screenLock;
  static constexpr int kLetters = 41;
  core::FixedString<80> lockPassword;
  int16_t letterRow[kLetters + 1];  // 1-based
  int16_t targetRow;
  bool allOnTarget;
};

// Alt-9: returns only after the right password was entered.
void screenLockCommand(core::Program& p);

}  // namespace alarms
