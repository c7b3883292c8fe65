#pragma once
#include <cstdint>
#include <string_view>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace files {

// The file as it was on the disk when the text was loaded from it or saved
// to it: a save over it that finds another stamp asks first (a second
// instance, or another program, changed it meanwhile).
struct DiskStamp {
  static constexpr core::Place kPlace = core::Place::diskStamp;
  core::FixedString<80> name;
  uint16_t date = 0, time = 0;
  uint32_t size = 0;
};

// Remembers how the file at path stands on the disk (date, time, size) as
// the file the text belongs to; nothing when it cannot be found.
void stampFile(core::Program& p, std::string_view path);
// Whether the file at path is the stamped one and now stands otherwise.
bool changedSinceStamped(core::Program& p, std::string_view path);
// Whether the file at path is the stamped one and stands as it did.
bool unchangedSinceStamped(core::Program& p, std::string_view path);

}  // namespace files
