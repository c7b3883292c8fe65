#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ics_test_support.h"
#include "tools/calendar/appointment_record.h"
#include "tools/ics/calendar_export.h"
#include "tools/ics/calendar_text.h"
#include "tools/ics/event_import.h"

namespace ics_tests {
namespace {

const calendar::Date kToday{1, 2, 2027};
constexpr time_t kNow = 1798880400;  // 2 January 2027, 09:00 UTC

std::string exported(const std::vector<std::string>& lines, int* notEntries = nullptr) {
  std::vector<ics::ExportEntry> entries;
  int skipped = 0;
  for (const std::string& line : lines) {
    const calendar::LineReading r = calendar::readAppointmentLine(line, kToday);
    if (r.appointment)
      entries.push_back({*r.appointment, line});
    else
      ++skipped;
  }
  if (notEntries) *notEntries = skipped;
  const ics::ExportResult result = ics::exportCalendar(entries, {2027, 1, 2}, kNow);
  EXPECT_EQ(result.skipped, 0);
  return result.text;
}

std::vector<std::string> reimported(const std::string& text) {
  ics::ParseFailure failure;
  const std::optional<ics::CalendarText> calendar = ics::parseCalendarText(text, failure);
  if (!calendar) {
    ADD_FAILURE() << ics::describe(failure);
    return {};
  }
  std::vector<std::string> lines;
  for (const ics::Appointment& a : ics::importEvents(*calendar, {{2027, 1, 2}, 365, false}).appointments)
    lines.push_back(calendar::appointmentLineOf(a, kToday).value_or("(none)"));
  return lines;
}

std::vector<std::string> valuesOf(const std::string& text, const std::string& name) {
  std::vector<std::string> out;
  for (size_t at = text.find("\r\n" + name + ":"); at != std::string::npos; at = text.find("\r\n" + name + ":", at + 1)) {
    const size_t start = at + 3 + name.size();
    out.push_back(text.substr(start, text.find("\r\n", start) - start));
  }
  return out;
}

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override { useBerlinTime(); }
};

// Every kind of entry, in the form the import writes.
const std::vector<std::string> kEntries = {
    "01/15/27 Dentist",
    "01/20/27 16:00 Call with the Boston office",
    "12/31/99 Party like it's the last year",
    "03/12 Anna's birthday",
    "02/29 Leap day",
    "01 09:00 Pay rent",
    "31 Month's end",
    "07:30 Vitamins",
    "THU4=11 Thanksgiving",
    "MON-1=05 Memorial Day",
    "FRI-1 Last Friday",
    "MON5 Fifth Monday",
    "TUE2=03 08:15 Board meeting",
};

TEST_F(ExportTest, ExportThenImportGivesTheSameLines) { EXPECT_EQ(reimported(exported(kEntries)), kEntries); }

TEST_F(ExportTest, RulesBecomeRRulesAndTimedEntriesCarryAnAlarm) {
  const std::string text = exported(kEntries);
  EXPECT_EQ(valuesOf(text, "RRULE"),
            (std::vector<std::string>{"FREQ=YEARLY", "FREQ=YEARLY", "FREQ=MONTHLY", "FREQ=MONTHLY", "FREQ=DAILY",
                                      "FREQ=YEARLY;BYDAY=4TH;BYMONTH=11", "FREQ=YEARLY;BYDAY=-1MO;BYMONTH=5",
                                      "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYDAY=5MO",
                                      "FREQ=YEARLY;BYDAY=2TU;BYMONTH=3"}));
  // Each rule starts on its first day from this month on: 29 February of
  // 2028, the 31st of January, the first month with a fifth Monday (March).
  EXPECT_EQ(valuesOf(text, "DTSTART;VALUE=DATE"),
            (std::vector<std::string>{"20270115", "19991231", "20270312", "20280229", "20270131", "20271125",
                                      "20270531", "20270129", "20270329"}));
  EXPECT_EQ(valuesOf(text, "DTSTART"),
            (std::vector<std::string>{"20270120T160000", "20270101T090000", "20270102T073000", "20270309T081500"}));
  // One alarm for each of the four timed entries, at its time.
  EXPECT_EQ(valuesOf(text, "TRIGGER"), std::vector<std::string>(4, "PT0S"));
}

TEST_F(ExportTest, ATimeLaterInTheTextIsTheEventsTimeToo) {
  // The reminder pass rings at the line's first time, wherever it stands.
  const std::string text = exported({"03/15/27 Dentist at 10:30, bring the card", "03/16/27 Room 4:2 booked"});
  EXPECT_EQ(valuesOf(text, "DTSTART"), std::vector<std::string>{"20270315T103000"});
  EXPECT_EQ(valuesOf(text, "SUMMARY"),
            (std::vector<std::string>{"Dentist at 10:30\\, bring the card", "Room 4:2 booked"}));
  EXPECT_EQ(valuesOf(text, "DTSTART;VALUE=DATE"), std::vector<std::string>{"20270316"});
}

TEST_F(ExportTest, TheSameLineKeepsItsUidAndNoTwoEventsShareOne) {
  const std::vector<std::string> uids = valuesOf(exported(kEntries), "UID");
  ASSERT_EQ(uids.size(), kEntries.size());
  // Another file with lines moved and added: the lines kept keep their UIDs.
  std::vector<std::string> changed = {"05/05/27 New", kEntries[3], kEntries[0]};
  const std::vector<std::string> again = valuesOf(exported(changed), "UID");
  EXPECT_EQ(again[1], uids[3]);
  EXPECT_EQ(again[2], uids[0]);
  EXPECT_NE(again[0], uids[0]);
  // A line written twice is two events.
  const std::vector<std::string> twice = valuesOf(exported({kEntries[0], kEntries[0]}), "UID");
  EXPECT_EQ(twice[0], uids[0]);
  EXPECT_NE(twice[1], twice[0]);
}

TEST_F(ExportTest, FreeTextAndKeystrokeAlarmsAreNoEvents) {
  const std::vector<std::string> notEntries = {
      "Appointments for the spring",  // no digit first
      "  03/16/27 indented",          // two blanks first
      "03/15/27",                     // no blank ends the date field
      "0315/2027 Dentist",            // the blank beyond column 9
      "13/01/27 No such month",
      "02/30/27 No such day",
      "MON6 Sixth Monday",
      "MON1=13 No such month",
      "Mon1 Lower case",
      "03/15/27 14:00 stuff:dir\r",  // keys for the PC's own programs
      "03/15/27 Call 14:00 stuff:dir",  // the same, the time later in the line
      "03/15/27 14:00 Call stuff:dir",
      "14:35 stuff:dir",                // every day
  };
  int skipped = 0;
  const std::string text = exported(notEntries, &skipped);
  EXPECT_EQ(skipped, int(notEntries.size()));
  EXPECT_TRUE(valuesOf(text, "UID").empty());
  EXPECT_TRUE(calendar::readAppointmentLine(notEntries[9], kToday).keystrokes);
  EXPECT_TRUE(calendar::readAppointmentLine(notEntries[0], kToday).freeText);
}

}  // namespace
}  // namespace ics_tests
