#include "core/alarm_entry.h"

#include "core/numeric_value.h"

namespace core {

namespace {

// Columns from..from+width-1 of text, as far as the text reaches.
std::string_view columns(std::string_view text, int from, size_t width = std::string_view::npos) {
  if (size_t(from - 1) >= text.size()) return text.substr(text.size());
  return text.substr(size_t(from - 1), width);
}

int16_t field(std::string_view text, int from) {
  return core::numericInteger(columns(text, from, entry::kFieldWidth));
}

}  // namespace

AlarmEntry parseAlarmEntry(std::string_view text) {
  AlarmEntry a;
  a.month = field(text, entry::kMonth);
  a.day = field(text, entry::kDay);
  a.hour = field(text, entry::kHour);
  a.minute = field(text, entry::kMinute);
  const size_t found = text.find(entry::kStuffMark);
  const int at = found == std::string_view::npos ? 0 : int(found) + 1;
  a.keystrokes = at > entry::kStuffAfter && at < entry::kStuffBefore;
  if (a.keystrokes)
    a.keys = columns(text, entry::kKeys);
  else
    a.note = columns(text, entry::kNote);
  return a;
}

}  // namespace core
