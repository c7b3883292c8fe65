#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// What LPT1 is connected to.  PrinterSetting::fromEnvironment reads
//
//   VELDRIX_PRINTER=file:/some/file    every byte printed is appended to the file
//   VELDRIX_PRINTER=command:lp -d x    each print job goes to the standard input
//                                      of the command, run directly (no shell;
//                                      arguments split at blanks, no quoting);
//                                      its own output is thrown away
//
// Unset, empty or anything else: nothing is connected and LPT1 is never
// ready.  Capture keeps the bytes in memory, for tests.
struct PrinterSetting {
  enum class Kind : uint8_t { None, File, Command, Capture };
  Kind kind = Kind::None;
  std::string path;                  // File
  std::vector<std::string> command;  // Command: the program, then its arguments
  // File and Command: the host takes text as UTF-8 with LF line ends (the
  // form of new texts, charset/text_setting.h), so the PC's bytes are
  // turned into that on their way out; else they go out as they are.
  bool utf8Text = false;

  static PrinterSetting parse(std::string_view value);
  static PrinterSetting fromEnvironment(const std::function<const char*(const char*)>& getenv);
  static PrinterSetting capture() { return PrinterSetting{Kind::Capture, {}, {}}; }
};

}  // namespace machine
