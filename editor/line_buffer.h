#pragma once
#include <cstdint>
#include <string_view>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace editor {

// The ten most recently deleted or changed lines, slot 1 the newest.
struct LineBuffer {
  static constexpr core::Place kPlace = core::Place::lineBuffer;
  static constexpr int kSlots = 10;
  static constexpr int kWidth = 80;
  uint8_t slots[kSlots][kWidth];

  LineBuffer() { clear(); }
  void clear();
  std::string_view slot(int n) const {  // n = 1..10
    return std::string_view(reinterpret_cast<const char*>(slots[n - 1]), kWidth);
  }
  bool slotBlank(int n) const;
};

LineBuffer& lineBuffer(core::Program& p);

// Saves a copy of a text line (a blank line is not saved).
void pushLine(core::Program& p, std::string_view line);
// Alt-V: inserts the newest saved line at the cursor.
void pasteLine(core::Program& p);

}  // namespace editor
