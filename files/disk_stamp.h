#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// Remembers how the file at path stands on the disk (date, time, size) as
// the file the text belongs to; nothing when it cannot be found.
void stampFile(core::Program& p, std::string_view path);
// Whether the file at path is the stamped one and now stands otherwise.
bool changedSinceStamped(core::Program& p, std::string_view path);

}  // namespace files
