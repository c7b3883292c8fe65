#pragma once
#include <string>
#include <string_view>

namespace files {

// Every TAB (9) becomes the blanks up to the next tab stop; the stops are
// at columns 9, 17, 25, ... (every 8 columns).
std::string expandTabs(std::string_view text);
// The same up to a keystroke text ("stuff:" and the keys after it), which
// is kept as it stands: a TAB there is a key.
std::string expandTabsBeforeKeys(std::string text);

}  // namespace files
