#pragma once
#include <string_view>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace screen {

// A notice for the status row: shown when the editor next waits for a key,
// until that key or a redraw of the row replaces it.  It waits for no key
// and takes none.
struct StatusNotice {
  static constexpr core::Place kPlace = core::Place::statusNotice;
  core::FixedString<80> text;
  bool pending = false;
};

void postNotice(core::Program& p, std::string_view text);
// Shows a posted notice once.
void showPendingNotice(core::Program& p);

}  // namespace screen
