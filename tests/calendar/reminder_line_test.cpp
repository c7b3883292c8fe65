#include "tools/calendar/reminder_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/calendar/calendar_tables.h"

namespace calendar {
namespace {

using Kind = ReminderLine::Kind;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct Case {
  std::string line;
  Kind kind;
  std::string after;  // the line as the pass leaves it ("=" for unchanged)
  std::string alarm;
};

void runCases(const std::vector<Case>& cases, ReminderWindow w) {
  CalendarTables tables;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ReminderLine r = reminderLine(tables, c.line, w);
    EXPECT_EQ(int(r.kind), int(c.kind));
    EXPECT_EQ(r.text.size(), 80u);
    EXPECT_EQ(trimmed(r.text), c.after == "=" ? trimmed(c.line) : c.after);
    EXPECT_EQ(r.alarm, c.alarm);
  }
}

// 15 March 1989 with a look-ahead of 30 days: due from 15 March to 14 April.
const ReminderWindow kMarch15{Date{3, 15, 1989}, 30, false};

TEST(ReminderLine, DueTestAgainstTodayAndTheLookAhead) {
  runCases(
      {
          {"03/20/89 Tax", Kind::Due, "=", ""},
          {"04/20/89 Tax", Kind::NotDue, "=", ""},
          {"03/10 Tax", Kind::NotDue, "=", ""},  // passed; yearly entries roll only for earlier months
          {"2/10 Tax", Kind::NotDue, "=", ""},   // 10 February 1990
          {"03/15 Tax", Kind::Due, "=", ""},
          {"3/15 Tax", Kind::Due, "=", ""},
          {"04/14 Tax", Kind::Due, "=", ""},
          {"04/15 Tax", Kind::NotDue, "=", ""},
          {"03/14/89 Tax", Kind::NotDue, "=", ""},
          {"03/20/90 Tax", Kind::NotDue, "=", ""},
          {"15 Pay rent", Kind::Due, "=", ""},
          {"10 Pay rent", Kind::NotDue, "=", ""},  // monthly entries stay in this month
          {"03/00 Nothing", Kind::Kept, "=", ""},
          {"0 Nothing", Kind::Kept, "=", ""},
      },
      kMarch15);
}

TEST(ReminderLine, LinesThatAreNoEntries) {
  runCases(
      {
          {"", Kind::NotEntry, "", ""},
          {"  03/20/89 indented", Kind::NotEntry, "=", ""},
          {" 03/20/89 one blank first", Kind::NotEntry, "=", ""},
          {"free text", Kind::NotEntry, "=", ""},
          {"verylongword 03/20/89", Kind::NotEntry, "=", ""},
          {"Mon1 lower case", Kind::NotEntry, "=", ""},
          {std::string(80, 'x'), Kind::Kept, "=", ""},
      },
      kMarch15);
}

TEST(ReminderLine, WeekdayRulesGetTheDateOfTheirNextOccurrence) {
  runCases(
      {
          {"MON1=04 Meeting", Kind::Due, "04/03/89 MON1=04 Meeting", ""},
          {"MON1 Staff", Kind::NotDue, "03/05/90 MON1 Staff", ""},  // 6 March has passed
          {"MON1=09 Labor Day", Kind::NotDue, "09/04/89 MON1=09 Labor Day", ""},
          {"MON-1 Last", Kind::Due, "03/27/89 MON-1 Last", ""},
          {"WED3 Today", Kind::Due, "03/15/89 WED3 Today", ""},  // today has not passed
          {"THU4=11 Thanksgiving", Kind::NotDue, "11/23/89 THU4=11 Thanksgiving", ""},
          {"FRI1=01 New year", Kind::NotDue, "01/05/90 FRI1=01 New year", ""},
          // A count past the month gives a day outside it, used unchanged:
          // day 33 of March is 2 April.
          {"SUN5 Fifth", Kind::Due, "03/33/89 SUN5 Fifth", ""},
          {"MON1=04 10:00 Board", Kind::Due, "04/03/89 MON1=04 10:00 Board", "04/03 10:00 Board"},
      },
      kMarch15);
}

TEST(ReminderLine, TimedEntriesBecomeAlarms) {
  runCases(
      {
          {"10:30 Standup", Kind::Due, "=", "03/15 10:30 Standup"},
          {"9:30 Gym", Kind::Due, "=", "03/15 09:30 Gym"},
          {"03/20/89 14:00 Dentist", Kind::Due, "=", "03/20 14:00 Dentist"},
          {"3/20 14:00 Dentist", Kind::Due, "=", "03/20 14:00 Dentist"},
          {"04/20/89 14:00 Dentist", Kind::NotDue, "=", ""},
          {"03/20/89 Note: no time", Kind::Due, "=", ""},
          {"03/15/89 14:00 stuff:dir\r", Kind::Due, "=", "03/15 14:00 stuff:dir\r"},
      },
      kMarch15);
}

TEST(ReminderLine, SortingModeWritesDueDatesInFullForm) {
  ReminderWindow sorting = kMarch15;
  sorting.sorting = true;
  runCases(
      {
          {"03/20/89 Tax", Kind::Due, "03/20/89 Tax", ""},
          {"3/20 Tax", Kind::Due, "03/20/89 Tax", ""},
          {"15 Pay rent", Kind::Due, "03/15/89 Pay rent", ""},
          {"10:30 Standup", Kind::Due, "03/15/89 Standup", "03/15 10:30 Standup"},
          {"MON1=04 Meeting", Kind::Due, "04/03/89 MON1=04 Meeting", ""},
          {"04/20/89 Tax", Kind::NotDue, "=", ""},
      },
      sorting);
}

TEST(ReminderLine, RulesKeepTheirYearAfterNineteenNinetyNine) {
  // Two digits alone would read the prefixed year back as 1926.
  runCases(
      {
          {"MON1=04 Meeting", Kind::Due, "04/06/26 MON1=04 Meeting", ""},
          {"MON1 Staff", Kind::NotDue, "03/01/27 MON1 Staff", ""},
      },
      ReminderWindow{Date{3, 15, 2026}, 30, false});
}

// 2 January 2027, 30 days on: the dates of this century are the ones due.
const ReminderWindow kJanuary2027{Date{1, 2, 2027}, 30, false};

TEST(ReminderLine, TwoDigitYearsMeanTheYearsAroundToday) {
  runCases(
      {
          {"01/15/27 Dentist", Kind::Due, "=", ""},
          {"1/16/127 Three digits", Kind::Due, "=", ""},  // 1900 + 127, as ever
          {"01/02/27 10:00 Today", Kind::Due, "=", "01/02 10:00 Today"},
          {"01/15/26 A year ago", Kind::NotDue, "=", ""},
          {"12/28/26 Last week", Kind::NotDue, "=", ""},
          {"02/15/27 Too far", Kind::NotDue, "=", ""},
          {"01/15/28 Next year", Kind::NotDue, "=", ""},
      },
      kJanuary2027);
  ReminderWindow sorting = kJanuary2027;
  sorting.sorting = true;
  runCases(
      {
          {"01/15/27 Dentist", Kind::Due, "01/15/27 Dentist", ""},
          {"1/16/127 Three digits", Kind::Due, "01/16/27 Three digits", ""},
      },
      sorting);
}

// The date the pass writes before a rule, saved with the file, is read
// back as the same date by the next pass.
TEST(ReminderLine, ARulesWrittenDateStaysDueOnTheNextPass) {
  struct RuleCase {
    const char* rule;
    ReminderWindow window;
    const char* written;
  };
  const RuleCase cases[] = {
      {"MON1=01 Staff", kJanuary2027, "01/04/27 MON1=01 Staff"},
      {"MON1=04 Meeting", ReminderWindow{Date{3, 15, 2026}, 30, false}, "04/06/26 MON1=04 Meeting"},
      {"MON1=04 Meeting", kMarch15, "04/03/89 MON1=04 Meeting"},
  };
  CalendarTables tables;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const ReminderLine first = reminderLine(tables, c.rule, c.window);
    EXPECT_EQ(trimmed(first.text), c.written);
    EXPECT_EQ(int(first.kind), int(Kind::Due));
    const ReminderLine next = reminderLine(tables, first.text, c.window);
    EXPECT_EQ(int(next.kind), int(Kind::Due));
    EXPECT_EQ(next.text, first.text);
  }
}

}  // namespace
}  // namespace calendar
