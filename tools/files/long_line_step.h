#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// Choice 3 at the long-line question (or Escape while a very long line is
// read): the load is abandoned and the
// file-load dialogue starts again (loadTextFile and the dialogue catch it).
struct LoadAborted {};

// The text just stored on line lineCount is longer than 80 characters:
// asks (or applies the last answer) and wraps or truncates.  Throws
// LoadAborted for choice 3.
void longLineStep(core::Program& p, std::string_view text);

// Abandons the load as choice 3 does: an empty text without a name.
[[noreturn]] void abortLoad(core::Program& p);

}  // namespace files
