#include "tools/files/tab_expansion.h"

namespace files {

std::string expandTabs(std::string_view text) {
  constexpr char kTab = 9;
  constexpr size_t kStop = 8;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == kTab)
      out.append(kStop - out.size() % kStop, ' ');
    else
      out.push_back(c);
  }
  return out;
}

std::string expandTabsBeforeKeys(std::string_view text) {
  const size_t keys = text.find("stuff:");
  if (keys == std::string_view::npos) return expandTabs(text);
  return expandTabs(text.substr(0, keys)) + std::string(text.substr(keys));
}

}  // namespace files
