#include "pc/bios/printer_setting.h"

namespace machine {

namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kCommandPrefix = "command:";

std::vector<std::string> splitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

PrinterSetting PrinterSetting::parse(std::string_view value) {
  PrinterSetting s;
  if (value.starts_with(kFilePrefix) && value.size() > kFilePrefix.size()) {
    s.kind = Kind::File;
    s.path = std::string(value.substr(kFilePrefix.size()));
  } else if (value.starts_with(kCommandPrefix)) {
    s.command = splitAtBlanks(value.substr(kCommandPrefix.size()));
    if (!s.command.empty()) s.kind = Kind::Command;
  }
  return s;
}

PrinterSetting PrinterSetting::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
  const char* v = getenv("VELDRIX_PRINTER");
  return v ? parse(v) : PrinterSetting{};
}

}  // namespace machine
