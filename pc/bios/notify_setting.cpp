/*
 * Turns a comma-separated value into a NotifySetting, item by item, skipping items it does not
 * know.
 */
#include "pc/bios/notify_setting.h"

#include "pc/bios/command_words.h"

namespace machine {

namespace {

constexpr std::string_view kCommandPrefix = "command:";
constexpr std::string_view kTerminal = "terminal";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

NotifySetting NotifySetting::parse(std::string_view value) {
  NotifySetting s;
  while (!value.empty()) {
    const size_t comma = value.find(',');
    const std::string_view item = trimmed(value.substr(0, comma));
    // Without a comma, substr() above has taken the whole rest, and the empty view ends the loop.
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    // A later command item replaces an earlier one; "command:" with nothing after it gives no
    // words and so connects nothing.
    if (item == kTerminal)
      s.terminal = true;
    else if (item.starts_with(kCommandPrefix))
      s.command = commandWords(item.substr(kCommandPrefix.size()));
  }
  return s;
}

NotifySetting NotifySetting::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
  const char* v = getenv("VELDRIX_NOTIFY");
  return v ? parse(v) : NotifySetting{};
}

}  // namespace machine
