// The command line's options from any command tail.  The reading is the
// same every time; a reading without a failure gives values the program
// can use as they are: margins inside the line, a shift mask no higher
// than 15, directories that are DOS paths ending in "\".
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/config/option_reading.h"
#include "fuzz_check.h"

namespace {

constexpr const char* kTarget = "options";

std::string describe(const config::OptionReading& r) {
  const config::OptionValues& v = r.values;
  std::string s = r.commandLine + "|" + std::to_string(int(r.failure)) + "|" + r.failureText + "|";
  for (int n : {int(v.residentMode), int(v.diskSwap), int(v.foreColor), int(v.backColor), int(v.highColor),
                int(v.quiet), int(v.hotKeyMask), int(v.hotKeyScan), int(v.screenCopyOption), int(v.reminderDays),
                int(v.reminderSort), int(v.leftMargin), int(v.rightMargin), int(r.margins.refused),
                int(r.margins.left), int(r.margins.right)})
    s += std::to_string(n) + ",";
  return s + v.swapDirectory.str() + "|" + v.dataDir.str() + "|" + v.reminderFile.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view tail(reinterpret_cast<const char*>(data), size);
  config::OptionReading r = config::parseOptions(tail);
  if (describe(config::parseOptions(tail)) != describe(r)) fuzz::fail(kTarget, "two readings of one command line differ", tail);
  const config::OptionValues& v = r.values;
  if (v.leftMargin < 1 || v.rightMargin > config::kWidestRightMargin || v.leftMargin > v.rightMargin)
    fuzz::fail(kTarget, "margins the editor cannot use", tail);
  if (r.failure != config::OptionFailure::None) {
    if (r.failureText.empty()) fuzz::fail(kTarget, "a failure without its message", tail);
    return 0;
  }
  if (v.hotKeyMask > config::kHighestShiftMask) fuzz::fail(kTarget, "a shift mask past 15", tail);
  if (!v.dataDir.empty() && !v.dataDir.view().ends_with('\\')) fuzz::fail(kTarget, "a data directory without its \\", tail);
  for (std::string_view path : {v.dataDir.view(), v.swapDirectory.view()})
    if (path.find('/') != std::string_view::npos) fuzz::fail(kTarget, "a path value with a /", tail);
  return 0;
}
