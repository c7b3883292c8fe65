#pragma once
#include <cstdint>
#include <string_view>

#include "core/fixed_string.h"

namespace core {

// Columns of an alarm entry (1-based): "mm/dd hh:mm note" or
// "mm/dd hh:mm stuff:KEYS".
namespace entry {
constexpr int kMonth = 1, kDay = 4, kHour = 7, kMinute = 10, kNote = 13, kKeys = 19;
constexpr int kFieldWidth = 2;
constexpr int kMaxLength = 80;
constexpr std::string_view kStuffMark = "stuff:";
// A "stuff:" found after column 1 and before column 70 makes a keystroke
// alarm, wherever it stands.
constexpr int kStuffAfter = 1, kStuffBefore = 70;
}  // namespace entry

// One alarm read from its text.  Every number comes from its own two
// columns, so a one-digit field shifts the fields after it.
struct AlarmEntry {
  int16_t month = 0, day = 0, hour = 0, minute = 0;
  bool keystrokes = false;                      // a "stuff:" alarm
  FixedString<entry::kMaxLength> note;   // from column 13; empty for keystrokes
  FixedString<entry::kMaxLength> keys;   // from column 19; empty for a note
};

AlarmEntry parseAlarmEntry(std::string_view text);

}  // namespace core
