#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {

// What the command line asked of the start-up beyond the editor's own
// settings: the reminder file to scan, and how the installation hooks in.
struct StartOptions {
  static constexpr Place kPlace = Place::options;
  // The text after /Rnnn? up to the next blank or "/SORT", as typed
  // (upper-cased); "" when no reminder was asked for.
  FixedString<127> reminderFile;
  // Days to look ahead; 999 loads the file only.
  int16_t reminderDays = 0;
  bool reminderSort = false;
  // The hot key for the installation (/H=) and its screen-copy option
  // (/SNOW: 0, wait for the retrace; otherwise 100).
  int16_t hotKeyScan = 18;
  int16_t hotKeyMask = 12;
  int16_t screenCopyOption = 100;
};

}  // namespace core
