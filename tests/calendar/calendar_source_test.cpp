#include "tools/calendar/calendar_source.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar_fixture.h"
#include "core/alarm_queue.h"
#include "core/load_state.h"
#include "core/text_source.h"
#include "tools/calendar/calendar_page.h"
#include "tools/calendar/reminder_pass.h"
#include "tools/calendar/start_up_reminders.h"

namespace calendar_tests {
namespace {

namespace fs = std::filesystem;

// The calendars written for the tests (tests/ics/calendars).
fs::path testCalendars() { return fs::path(std::getenv("VELDRIX_SOURCE_DIR")) / "tests" / "ics" / "calendars"; }

// Saturday 2 January 2027, in Central European time.
struct BerlinTime {
  BerlinTime() {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
};

class CalendarSourceTest : public ::testing::Test, private BerlinTime, public CalendarSession {
 protected:
  CalendarSourceTest() : CalendarSession({2027, 1, 2, 9, 0, 0, 0, 6}) { installShipped("veldrix.cal"); }

  // Some of the calendars into a folder CAL of drive C:.
  void calendarFolder(const std::vector<std::string>& files) {
    fs::create_directory(fs::path(f.scratch) / "CAL");
    for (const std::string& name : files) fs::copy_file(testCalendars() / name, fs::path(f.scratch) / "CAL" / name);
  }
  void copyCalendar(const std::string& name, const std::string& as) {
    fs::copy(testCalendars() / name, fs::path(f.scratch) / as, fs::copy_options::recursive);
  }
  std::vector<std::string> text() const { return f.text(); }

  // The text lines of the page cell that holds day `day` (10 columns each).
  std::vector<std::string> cell(int day) const {
    for (int row = 5; row <= 50; row += 9)
      for (int column = 2; column <= 68; column += 11) {
        const std::string number(p.text.line(row).substr(size_t(column - 1), 2));
        if (std::atoi(number.c_str()) != day) continue;
        std::vector<std::string> lines;
        for (int k = 1; k <= 7; ++k) {
          std::string piece(p.text.line(row + k).substr(size_t(column - 1), 10));
          piece.erase(piece.find_last_not_of(' ') + 1);
          if (!piece.empty()) lines.push_back(piece);
        }
        return lines;
      }
    return {"(no such day)"};
  }
};

TEST_F(CalendarSourceTest, TheReminderPassReadsAFolderOfCalendarsForItsDays) {
  calendarFolder({"all_day.ics", "timed_zone.ics", "yearly.ics", "fourth_thursday.ics", "weekly_exdate.ics"});
  writeFile("vx-holid.ays", crlf({"01/06 Epiphany"}));
  call([&] { calendar::reminderPass(p, "CAL", {30, false}); });
  // DOS lists the folder by its host names; the rule gets its next date.
  const std::vector<std::string> expected = {"01/15/27 Dentist",
                                             "THU4=11 Thanksgiving",
                                             "01/20/27 16:00 Call with the Boston office",
                                             "01/04/27 18:30 Choir rehearsal",
                                             "01/18/27 18:30 Choir rehearsal",
                                             "01/25/27 18:30 Choir rehearsal",
                                             "02/01/27 18:30 Choir rehearsal",
                                             "03/12 Anna's birthday",
                                             "01/06 Epiphany"};
  std::vector<std::string> lines = text();
  ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
  lines[1] = lines[1].substr(9);  // 11/25/27 THU4=11 Thanksgiving
  EXPECT_EQ(text()[1].substr(0, 9), "11/25/27 ");
  EXPECT_EQ(lines, expected);
  // Due within 30 days: from the Dentist to Epiphany.
  EXPECT_EQ(p.editor.blockStartLine, 1);
  EXPECT_EQ(p.editor.blockEndLine, 9);
  // The timed entries became alarms in line order, the first one armed.
  const core::AlarmQueue& queue = core::alarmQueue(p);
  EXPECT_EQ(queue.slot(10), "01/20 16:00 Call with the Boston office");
  EXPECT_EQ(queue.slot(1), "01/04 18:30 Choir rehearsal");
  EXPECT_EQ(queue.slot(4), "02/01 18:30 Choir rehearsal");
  EXPECT_TRUE(queue.isEmpty(5));
  // The text is named no file: a save asks for a name.
  EXPECT_TRUE(p.editor.fileName.empty());
}

// A calendar read while a file was being edited in sections is no part of
// that file: a save of it must not be matched against the file's lines.
TEST_F(CalendarSourceTest, ACalendarLoadedOverASectionedTextHasNoSource) {
  calendarFolder({"all_day.ics"});
  core::TextSource& source = core::textSource(p);
  source.name = "C:\\BIG.TXT";
  source.firstLine = 451;
  source.lineCount = 450;
  core::loadState(p).sectionLinesRead = 900;
  core::loadState(p).sectionOutputName = "C:\\BIG.$$$";
  call([&] { calendar::reminderPass(p, "CAL", {30, false}); });
  ASSERT_FALSE(text().empty());
  EXPECT_FALSE(core::loadState(p).sectioned());
  EXPECT_FALSE(core::textSource(p).fromFile()) << core::textSource(p).name.view();
  EXPECT_EQ(core::textSource(p).firstLine, 1);
  EXPECT_TRUE(p.editor.fileName.empty());
}

TEST_F(CalendarSourceTest, TheCalendarPagePlacesEachEventOnItsDay) {
  calendarFolder({"all_day.ics", "monthly.ics", "weekly_exdate.ics", "last_monday.ics"});
  copyCalendar("vdir", "VDIR");
  writeFile("vx-holid.ays", "");
  const std::string before = readFile("CAL/all_day.ics");
  struct Page {
    std::string month, file;
    std::vector<std::pair<int, std::vector<std::string>>> cells;
  };
  const Page pages[] = {
      {"01-2027",
       "CAL",
       {{15, {"Dentist"}},
        {1, {"See Notes."}},
        {4, {"See Notes."}},
        {11, {}},  // left out by its EXDATE
        {18, {"See Notes."}},
        {25, {"See Notes."}}}},
      {"05-2027", "CAL\\LAST_M~1.ICS", {{31, {"See Notes."}}, {24, {}}}},
      {"01-2027", "VDIR", {{22, {"See Notes."}}, {27, {"See Notes."}}}},
      {"06-2027", "VDIR", {{19, {"See Notes."}}}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.month + " " + page.file);
    CalendarSourceTest::p.editor.fileChanged = false;
    keys.alt('z').type(page.month).enter().type(page.file).enter();
    EXPECT_FALSE(runMainLoop().has_value());
    for (const auto& [day, lines] : page.cells) EXPECT_EQ(cell(day), lines) << "day " << day;
    // A page of another program's calendar is named no file.
    EXPECT_TRUE(p.editor.fileName.empty());
  }
  EXPECT_EQ(readFile("CAL/all_day.ics"), before);
}

TEST_F(CalendarSourceTest, LoadingOnlyReadsAYearOfTheCalendar) {
  copyCalendar("weekly_exdate.ics", "choir.ics");
  writeFile("vx-holid.ays", "");
  bool shown = false;
  call([&] { shown = calendar::startUpReminders(p, "CHOIR.ICS", {calendar::kLoadOnlyDays, false}); });
  EXPECT_TRUE(shown);
  // The Mondays from 4 January 2027 to 2 January 2028, the 11th left out.
  const std::vector<std::string> lines = text();
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines.front(), "01/04/27 18:30 Choir rehearsal");
  EXPECT_EQ(lines[1], "01/18/27 18:30 Choir rehearsal");
  EXPECT_EQ(lines.back(), "12/27/27 18:30 Choir rehearsal");
  EXPECT_TRUE(p.editor.fileName.empty());
  EXPECT_FALSE(p.editor.fileChanged);
  // A calendar that is not there is reported as a missing file is.
  keys.enter();
  calendar::ReminderOutcome missing;
  call([&] { missing = calendar::reminderPass(p, "NONE.ICS", {30, false}); });
  EXPECT_FALSE(missing.loaded);
  EXPECT_TRUE(shownAnywhereOnRow(25, "NONE.ICS not found"));
}

TEST_F(CalendarSourceTest, EventsNoLineCanHoldAreCountedOnThePromptLine) {
  // January 2090 is past the 49 years ahead that two digits reach.
  writeFile("far.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
            "DTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20900110\r\nSUMMARY:Far\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20900120\r\n"
            "RRULE:FREQ=YEARLY\r\nSUMMARY:Yearly\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  writeFile("vx-holid.ays", "");
  keys.alt('z').type("01-2090").enter().type("FAR.ICS").enter().enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "FAR.ICS: 1 event no appointment line can hold, left out."));
  // The yearly one needs no year.
  EXPECT_EQ(cell(20), std::vector<std::string>{"Yearly"});
  EXPECT_EQ(cell(10), std::vector<std::string>{});
}

TEST_F(CalendarSourceTest, AFileThatIsNotICalendarIsShownWithItsLine) {
  copyCalendar("broken.ics", "broken.ics");
  writeFile("vx-holid.ays", "");
  keys.alt('z').type("01-2027").enter().type("BROKEN.ICS").enter().enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "BROKEN.ICS is not iCalendar: line 13."));
  // The page is built without its entries.
  EXPECT_EQ(cell(10), std::vector<std::string>{});
}

}  // namespace
}  // namespace calendar_tests
