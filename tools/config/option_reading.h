#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_string.h"

namespace config {

// Every value the command line sets, as read (plain bytes, so it can
// stand in the data segment).
struct OptionValues {
  bool residentMode = false;
  // /S=: swap to disk, with the swap files in swapDirectory ("" = the
  // current directory).
  bool diskSwap = false;
  core::FixedString<127> swapDirectory;
  int16_t foreColor = 7;
  int16_t backColor = 0;
  int16_t highColor = 15;
  bool quiet = false;
  // "" or a directory ending in "\".
  core::FixedString<127> dataDir;
  int16_t hotKeyMask = 12;
  int16_t hotKeyScan = 18;
  // 0 with /SNOW (wait for the retrace), 100 without.
  int16_t screenCopyOption = 100;
  core::FixedString<127> reminderFile;
  int16_t reminderDays = 0;
  bool reminderSort = false;
  // Always usable: invalid margins are already reset to 1 and 80.
  int16_t leftMargin = 1;
  int16_t rightMargin = 80;
};

// A command line that ends the program before anything is set.
enum class OptionFailure : uint8_t {
  None,
  // More than the 126 characters a DOS command tail holds.
  CommandLineTooLong,
  // A path value holds a "/": it would also read as options.
  NotADosPath,
  // /H= with a shift mask above 15.
  ShiftMaskTooHigh,
};

// The margins as read, when they were refused.
struct RefusedMargins {
  bool refused = false;
  int16_t left = 0;
  int16_t right = 0;
};

struct OptionReading {
  std::string commandLine;
  OptionValues values;
  OptionFailure failure = OptionFailure::None;
  // The one-line message of the failure ("" without one).
  std::string failureText;
  RefusedMargins margins;
};

// The highest right margin the editor's 80-column lines allow.
constexpr int16_t kWidestRightMargin = 80;
constexpr int16_t kHighestShiftMask = 15;

// Reads every option from a command tail, without touching anything: the
// same text always gives the same reading, and any bytes at all give one.
// (The program's readOptions acts on it; the host checks it before the
// machine starts.)
OptionReading parseOptions(std::string_view commandTail);

}  // namespace config
