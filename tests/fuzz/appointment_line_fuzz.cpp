// One appointment line of any bytes through every reader of it (the
// calendar page's placement and the reminder pass).  Beyond the
// sanitizers: the reminder pass gives an 80-column line, the same one
// each time it reads the same line.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/reminder_line.h"
#include "core/text_buffer.h"
#include "fuzz_check.h"
#include "support/appointment_exercise.h"

namespace {

constexpr const char* kTarget = "appointment line";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  testing_support::exerciseAppointmentLine(bytes);

  std::string line(bytes.substr(0, core::TextBuffer::kFullWidth));
  line.resize(core::TextBuffer::kFullWidth, ' ');
  calendar::CalendarTables tables;
  for (const calendar::ReminderWindow& w : {calendar::ReminderWindow{calendar::Date{3, 15, 1989}, 30, true},
                                            calendar::ReminderWindow{calendar::Date{2, 28, 2024}, 999, false}}) {
    calendar::ReminderLine first = calendar::reminderLine(tables, line, w);
    calendar::ReminderLine again = calendar::reminderLine(tables, line, w);
    if (first.text.size() != size_t(core::TextBuffer::kFullWidth)) fuzz::fail(kTarget, "a reminder line not 80 columns", line);
    if (first.text != again.text || first.kind != again.kind || first.alarm != again.alarm)
      fuzz::fail(kTarget, "one line read twice gives two results", line);
  }
  return 0;
}
