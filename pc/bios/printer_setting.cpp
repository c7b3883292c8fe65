/*
 * Turns the environment's printer text into a PrinterSetting, falling back to Kind::None.
 */
#include "pc/bios/printer_setting.h"

#include "pc/bios/command_words.h"

namespace machine {

namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kCommandPrefix = "command:";

}  // namespace

PrinterSetting PrinterSetting::parse(std::string_view value) {
  PrinterSetting s;
  // A bare "file:" has no path, so it fails the size test and leaves kind at None.
  if (value.starts_with(kFilePrefix) && value.size() > kFilePrefix.size()) {
    s.kind = Kind::File;
    s.path = std::string(value.substr(kFilePrefix.size()));
  } else if (value.starts_with(kCommandPrefix)) {
    s.command = commandWords(value.substr(kCommandPrefix.size()));
    // A command without words stays None, so a Command setting has a program name first.
    if (!s.command.empty()) s.kind = Kind::Command;
  }
  return s;
}

PrinterSetting PrinterSetting::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
  const char* v = getenv("VELDRIX_PRINTER");
  return v ? parse(v) : PrinterSetting{};
}

}  // namespace machine
