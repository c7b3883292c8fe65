#pragma once
#include <string_view>

namespace core {

// Keystroke text: one character per key; a character 0 and the scan code
// after it make one extended key.  A 0 at the very end has no scan code
// and is no key.
int keystrokeCount(std::string_view keys);

// The first n keys of the text (an extended key is never split).
std::string_view firstKeystrokes(std::string_view keys, int n);

}  // namespace core
