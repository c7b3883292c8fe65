#pragma once
#include <cstdint>
#include <string_view>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace screen {

// The adapter facts the writer finds once per run.
struct VideoTarget {
  static constexpr core::Place kPlace = core::Place::videoTarget;
  bool detected = false;
  bool retraceWait = false;  // a CGA: store each cell during a retrace
  uint16_t segment = 0xB800;
};

// Writes text straight into the video memory of page 0-3 at a 1-based row
// and column in one attribute.  Character 0 ends the text; nothing wraps
// or clips, so a long text runs on into the next row.
class ScreenWriter {
 public:
  explicit ScreenWriter(core::Program& p) : p_(p) {}
  void write(std::string_view text, int page, int row, int column, uint8_t attribute);

 private:
  void detect(VideoTarget& t);
  core::Program& p_;
};

}  // namespace screen
