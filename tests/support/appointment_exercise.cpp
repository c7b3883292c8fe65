#include "support/appointment_exercise.h"

#include <memory>
#include <string>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/entry_placement.h"
#include "tools/calendar/page_months.h"
#include "tools/calendar/page_writer.h"
#include "tools/calendar/reminder_line.h"
#include "core/text_buffer.h"

namespace testing_support {

using namespace calendar;

namespace {

struct PageMonth {
  int16_t month, year;
  const char* pageSpec;
};

// March 1989 spreads over six week rows, February 2015 over four.
// The system date's year the two-digit years are read against.
constexpr int16_t kToday = 1989;

constexpr PageMonth kPages[] = {{3, 1989, "03-1989"}, {2, 2015, "02-2015"}, {12, 3000, "12-3000"}};

}  // namespace

void exerciseAppointmentLine(std::string_view bytes) {
  auto text = std::make_unique<core::TextBuffer>();
  CalendarTables tables;
  auto grid = std::make_unique<PageGrid>();
  for (const PageMonth& m : kPages) {
    for (int i = 0; i < core::TextBuffer::kLines; ++i) text->blankLine(i);
    buildPageGrid(*grid, tables, m.month, m.year);
    writePageGrid(*text, *grid, tables);
    const PageBeingBuilt page{*text, *grid, m.month, m.year, m.pageSpec, kToday};
    // Twice, so the second finds the cell taken and the notes begun.
    placeEntryLine(page, bytes);
    placeEntryLine(page, bytes);
  }
  const std::string line(bytes.substr(0, core::TextBuffer::kFullWidth));
  for (const ReminderWindow& w :
       {ReminderWindow{Date{3, 15, 1989}, 30, false}, ReminderWindow{Date{12, 31, 3000}, 365, true},
        ReminderWindow{Date{1, 1, 1901}, 999, false}})
    reminderLine(tables, line, w);
}

}  // namespace testing_support
