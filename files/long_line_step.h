#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// Choice 3 at the long-line question: the load is abandoned and the
// file-load dialogue starts again (loadTextFile and the dialogue catch it).
struct LoadAborted {};

// The text just stored on line lineCount is longer than 80 characters:
// asks (or applies the last answer) and wraps or truncates.  Throws
// LoadAborted for choice 3.
void longLineStep(core::Program& p, std::string_view text);

}  // namespace files
