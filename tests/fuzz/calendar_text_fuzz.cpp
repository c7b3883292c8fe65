// An iCalendar text of any bytes through libical's parser, the import and
// the export.  Beyond the sanitizers: every line the import writes fits 80
// columns and reads back as an appointment (or a keystroke alarm), and the
// export of those appointments is iCalendar again.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "tools/calendar/appointment_record.h"
#include "tools/ics/calendar_export.h"
#include "tools/ics/calendar_text.h"
#include "tools/ics/event_import.h"

namespace {

constexpr const char* kTarget = "calendar text";
const calendar::Date kToday{1, 2, 2027};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool zone = [] {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return true;
  }();
  (void)zone;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ics::ParseFailure failure;
  const std::optional<ics::CalendarText> calendar = ics::parseCalendarText(text, failure);
  if (!calendar) {
    if (failure.line < 0) fuzz::fail(kTarget, "a failure before the first line", text);
    return 0;
  }
  std::vector<ics::ExportEntry> entries;
  for (const ics::Appointment& a : ics::importEvents(*calendar, {{2027, 1, 2}, 60, false}).appointments) {
    const std::optional<std::string> line = calendar::appointmentLineOf(a, kToday);
    if (!line) continue;
    if (line->size() > 80) fuzz::fail(kTarget, "a line longer than 80 columns", *line);
    const calendar::LineReading r = calendar::readAppointmentLine(*line, kToday);
    if (!r.appointment && !r.keystrokes) fuzz::fail(kTarget, "a line that reads back as free text", *line);
    if (r.appointment) entries.push_back({*r.appointment, *line});
  }
  const std::string exported = ics::exportCalendar(entries, {2027, 1, 2}, 1798880400).text;
  if (!ics::parseCalendarText(exported, failure)) fuzz::fail(kTarget, "an export that is not iCalendar", exported);
  return 0;
}
