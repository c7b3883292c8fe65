#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ics_test_support.h"
#include "tools/calendar/appointment_record.h"
#include "tools/ics/calendar_text.h"
#include "tools/ics/event_import.h"

namespace ics_tests {
namespace {

// The machine's clock in every case: 2 January 2027.
const calendar::Date kToday{1, 2, 2027};

std::vector<std::string> importedLines(const std::string& text, int days, int* unrepresentable = nullptr) {
  ics::ParseFailure failure;
  const std::optional<ics::CalendarText> calendar = ics::parseCalendarText(text, failure);
  if (!calendar) {
    ADD_FAILURE() << ics::describe(failure);
    return {};
  }
  const ics::ImportResult r = ics::importEvents(*calendar, {{2027, 1, 2}, days, false});
  std::vector<std::string> lines;
  int lost = r.unrepresentable;
  for (const ics::Appointment& a : r.appointments) {
    if (auto line = calendar::appointmentLineOf(a, kToday))
      lines.push_back(*line);
    else
      ++lost;
  }
  if (unrepresentable) *unrepresentable = lost;
  return lines;
}

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override { useBerlinTime(); }
};

struct ImportCase {
  const char* file;
  int days;
  std::vector<std::string> lines;
};

TEST_F(ImportTest, EachKindOfEventBecomesItsAppointmentLine) {
  const ImportCase cases[] = {
      // An all-day event: its day.
      {"all_day.ics", 365, {"01/15/27 Dentist"}},
      // 10:00 in New York is 16:00 in Berlin: the time is local.
      {"timed_zone.ics", 365, {"01/20/27 16:00 Call with the Boston office"}},
      // A birthday since 1980: every year on its day.
      {"yearly.ics", 365, {"03/12 Anna's birthday"}},
      // The first of every month at nine, in a zone named the Windows way.
      {"monthly.ics", 365, {"01 09:00 Pay rent"}},
      {"fourth_thursday.ics", 365, {"THU4=11 Thanksgiving"}},
      {"last_monday.ics", 365, {"MON-1=05 Memorial Day"}},
      // Mondays from 4 January, the 11th left out, for 20 days: up to the 22nd.
      {"weekly_exdate.ics", 20, {"01/04/27 18:30 Choir rehearsal", "01/18/27 18:30 Choir rehearsal"}},
      // vdirsyncer's folder of three, in their names' order.
      {"vdir", 365, {"01/22/27 Library books due", "01/27/27 12:30 Team lunch", "06/19 Wedding anniversary"}},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> lines;
    const std::filesystem::path path = calendarPath(c.file);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& e : std::filesystem::directory_iterator(path)) files.push_back(e.path());
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(path);
    }
    for (const auto& f : files)
      for (const std::string& l : importedLines(fileText(f), c.days)) lines.push_back(l);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(ImportTest, OtherRecurrencesListTheirOccurrencesWithinTheDays) {
  const std::string text =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
      // Every other day, from 1 January, three times at most.
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270101\r\n"
      "RRULE:FREQ=DAILY;INTERVAL=2;COUNT=3\r\nSUMMARY:Water the plants\r\nEND:VEVENT\r\n"
      // A yearly event that stops: no yearly entry, its occurrences.
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20250110\r\n"
      "RRULE:FREQ=YEARLY;UNTIL=20280101\r\nSUMMARY:Lease renewal\r\nEND:VEVENT\r\n"
      // A monthly event every second month.
      "BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20261205\r\n"
      "RRULE:FREQ=MONTHLY;INTERVAL=2\r\nSUMMARY:Haircut\r\nEND:VEVENT\r\n"
      // A yearly rule on the 20th of no month named: no yearly entry, but
      // the days libical's expansion gives.
      "BEGIN:VEVENT\r\nUID:g\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20261220\r\n"
      "RRULE:FREQ=YEARLY;BYMONTHDAY=20\r\nSUMMARY:Meter reading\r\nEND:VEVENT\r\n"
      // A daily reminder at a time is a daily timed entry.
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20260301T073000\r\n"
      "RRULE:FREQ=DAILY\r\nSUMMARY:Vitamins\r\nEND:VEVENT\r\n"
      // Three days off: each day.
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270301\r\n"
      "DTEND;VALUE=DATE:20270304\r\nSUMMARY:Skiing\r\nEND:VEVENT\r\n"
      // A weekly meeting whose second time moved to the Wednesday, at ten.
      "BEGIN:VEVENT\r\nUID:f\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270104T090000\r\n"
      "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:f\r\nDTSTAMP:20270101T000000Z\r\nRECURRENCE-ID:20270111T090000\r\n"
      "DTSTART:20270113T100000\r\nSUMMARY:Standup (moved)\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  const std::vector<std::string> expected = {
      // Only the 3rd and 5th fall on or after today.
      "01/03/27 Water the plants", "01/05/27 Water the plants", "01/10/27 Lease renewal",
      // 5 December, then February, April...
      "02/05/27 Haircut", "04/05/27 Haircut", "06/05/27 Haircut", "08/05/27 Haircut", "10/05/27 Haircut",
      "12/05/27 Haircut", "12/20/27 Meter reading", "07:30 Vitamins", "03/01/27 Skiing", "03/02/27 Skiing", "03/03/27 Skiing",
      "01/04/27 09:00 Standup", "01/18/27 09:00 Standup", "01/13/27 10:00 Standup (moved)"};
  EXPECT_EQ(importedLines(text, 365), expected);
}

TEST_F(ImportTest, WhatNoLineCanHoldIsCountedAndSummariesCutToALine) {
  const std::string longSummary(100, 'x');
  const std::string text =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
      // 2090 lies past the 49 years ahead that two digits reach.
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20900101\r\nSUMMARY:Far\r\nEND:VEVENT\r\n"
      // No start at all.
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Nowhen\r\nEND:VEVENT\r\n"
      // A summary over two lines, and one too long for a line.
      "BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270201\r\n"
      "SUMMARY:First line\\nsecond line\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270202\r\n"
      "SUMMARY:" + longSummary + "\r\nEND:VEVENT\r\n"
      // A character the PC's set has (é) and one it lacks (a coffee cup).
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270203\r\n"
      "SUMMARY:Caf\xC3\xA9 \xE2\x98\x95\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  int lost = 0;
  const std::vector<std::string> lines = importedLines(text, 365, &lost);
  EXPECT_EQ(lost, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "02/01/27 First line");
  EXPECT_EQ(lines[1], "02/02/27 " + longSummary.substr(0, 80 - 9));
  // In the PC's character set, as a UTF-8 file is read.
  EXPECT_EQ(lines[2], "02/03/27 Caf\x82 ?");
}

struct BrokenCase {
  const char* name;
  std::string text;
  int line;
};

TEST_F(ImportTest, ATextThatIsNotICalendarNamesItsLine) {
  const BrokenCase cases[] = {
      {"broken.ics", fileText(calendarPath("broken.ics")), 13},
      {"plain text", "Dentist on Friday\nat ten\n", 1},
      {"a line that is no property",
       "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20270101\r\nthis is no property\r\n"
       "END:VEVENT\r\nEND:VCALENDAR\r\n",
       5},
      {"cut short", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20270101\r\n", 4},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ics::ParseFailure failure;
    EXPECT_FALSE(ics::parseCalendarText(c.text, failure));
    EXPECT_EQ(failure.line, c.line);
    EXPECT_NE(ics::describe(failure).find("line " + std::to_string(c.line) + ": "), std::string::npos)
        << ics::describe(failure);
  }
  // An empty text property is iCalendar (web calendars write them).
  ics::ParseFailure failure;
  EXPECT_TRUE(ics::parseCalendarText(fileText(calendarPath("all_day.ics")), failure)) << ics::describe(failure);
}

}  // namespace
}  // namespace ics_tests
