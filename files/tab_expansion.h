#pragma once
#include <string>
#include <string_view>

namespace files {

// Every TAB (9) becomes the blanks up to the next tab stop; the stops are
// at columns 9, 17, 25, ... (every 8 columns).
std::string expandTabs(std::string_view text);

}  // namespace files
