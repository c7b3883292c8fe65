#include "tools/files/tab_expansion.h"

namespace files {

namespace {

constexpr char kTab = 9;
constexpr size_t kStop = 8;

}  // namespace

std::string expandTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t tab; (tab = text.find(kTab)) != std::string_view::npos; text.remove_prefix(tab + 1)) {
    out.append(text.substr(0, tab));
    out.append(kStop - out.size() % kStop, ' ');
  }
  out.append(text);
  return out;
}

std::string expandTabsBeforeKeys(std::string text) {
  const size_t keys = text.find("stuff:");
  // Most lines have no tab to expand: they stay as they are.
  if (text.find(kTab) >= keys) return text;
  if (keys == std::string::npos) return expandTabs(text);
  return expandTabs(std::string_view(text).substr(0, keys)) + text.substr(keys);
}

}  // namespace files
