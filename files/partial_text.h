#pragma once
#include <string_view>

#include "core/fixed_string.h"

namespace core { struct Program; }

namespace files {

// A text that stands under a file's name without being that file's whole
// contents (a reminder pass appended, prefixed or cut it).  The quit
// dialogue asks before it writes such a text over its source.
struct PartialText {
  core::FixedString<80> sourceName;  // "" when the text is the whole file
};

// The text now in the buffer is not the whole of the file fileName names.
void markNotWholeFile(core::Program& p);
// Whether the text under fileName is still the marked partial one.
bool isNotWholeFile(core::Program& p);
void clearNotWholeFile(core::Program& p);

}  // namespace files
