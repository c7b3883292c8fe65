#include "tools/calendar/reminder_pass.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "tools/calendar/start_up_reminders.h"
#include "calendar_fixture.h"
#include "core/load_state.h"
#include "tools/files/data_file.h"
#include "tools/files/file_load.h"
#include "tools/files/quit_dialogue.h"
#include "screen/status_line.h"

namespace calendar_tests {
namespace {

using calendar::ReminderOutcome;
using calendar::ReminderSettings;

class ReminderPassTest : public CalendarTest {
 protected:
  ReminderOutcome pass(ReminderSettings s, std::string_view file = "VX-APPT.CAL") {
    ReminderOutcome out;
    call([&] { out = calendar::reminderPass(p, file, s); });
    return out;
  }
  std::vector<std::string> text() const { return f.text(); }
  core::AlarmQueue& queue() { return core::alarmQueue(p); }
  int alarmCount() { return core::alarmState(p).alarmCount; }
  bool armed() { return core::alarmState(p).armed(); }
  // The status line's file field as the pass left it (shown at the next redraw).
  std::string fileField() {
    std::string s(screen::statusLine(p).view().substr(47, 27));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

const std::vector<std::string> kAppointments = {
    "Appointments",         // 1 free text
    "04/20/89 Tax",         // 2 not due
    "03/20/89 Tax",         // 3 due
    "MON1=04 Meeting",      // 4 due: 3 April
    "MON1 Staff",           // 5 not due: March 1990
    "10:30 Standup",        // 6 due every day, an alarm
    "2/10 Tax",             // 7 not due: 1990
    "  03/16/89 indented",  // 8 free text
};

TEST_F(ReminderPassTest, DueLinesAreMarkedRulesDatedAndTimedEntriesQueued) {
  writeFile("VX-APPT.CAL", crlf(kAppointments));
  writeFile("vx-holid.ays", crlf({"03/17 St Patrick's", "MON-1=05 Memorial Day"}));
  const ReminderOutcome out = pass({30, false});
  EXPECT_TRUE(out.loaded);
  const std::vector<std::string> expected = {"Appointments", "04/20/89 Tax", "03/20/89 Tax", "04/03/89 MON1=04 Meeting",
                                             "03/05/90 MON1 Staff", "10:30 Standup", "2/10 Tax", "  03/16/89 indented",
                                             // the holidays follow
                                             "03/17 St Patrick's", "05/29/89 MON-1=05 Memorial Day"};
  EXPECT_EQ(text(), expected);
  // From the first due line to the last one, St Patrick's included.
  EXPECT_EQ(p.editor.blockStartLine, 3);
  EXPECT_EQ(p.editor.blockEndLine, 9);
  EXPECT_EQ(p.editor.blockLeftColumn, 1);
  EXPECT_EQ(p.editor.blockRightColumn, 80);
  EXPECT_EQ(p.editor.cursorLine, 1);
  EXPECT_EQ(p.editor.topLine, 1);
  // The one timed entry was queued and armed at once: it sits in the armed
  // slot and no entry waits.
  EXPECT_TRUE(armed());
  EXPECT_EQ(core::alarmState(p).alarmHour, 10);
  EXPECT_EQ(core::alarmState(p).alarmMinute, 30);
  EXPECT_EQ(queue().slot(10), "03/15 10:30 Standup");
  EXPECT_TRUE(queue().isEmpty(1));
  EXPECT_EQ(alarmCount(), 0);
  EXPECT_EQ(screen::statusLine(p).view()[79], '\x01');
  // The text keeps the appointment file's name and counts as unchanged;
  // the status field shows the holiday file used.
  EXPECT_EQ(p.editor.fileName.view(), "VX-APPT.CAL");
  EXPECT_FALSE(p.editor.fileChanged);
  EXPECT_EQ(fileField(), "vx-holid.ays");
}

TEST_F(ReminderPassTest, ASingleDueLineIsAOneLineBlock) {
  writeFile("VX-APPT.CAL", crlf({"free", "04/20/89 Tax", "03/20/89 Tax", "04/21/89 Tax"}));
  writeFile("vx-holid.ays", "");
  pass({30, false});
  EXPECT_EQ(p.editor.blockStartLine, 3);
  EXPECT_EQ(p.editor.blockEndLine, 3);
  EXPECT_EQ(alarmCount(), 0);
}

TEST_F(ReminderPassTest, NothingDueMarksNothingAndArmsNothing) {
  writeFile("VX-APPT.CAL", crlf({"04/20/89 Tax"}));
  writeFile("vx-holid.ays", "");
  pass({30, false});
  EXPECT_EQ(p.editor.blockStartLine, 0);
  EXPECT_FALSE(armed());
}

TEST_F(ReminderPassTest, LoadOnlyLeavesTheFileAsItIs) {
  writeFile("VX-APPT.CAL", crlf(kAppointments));
  writeFile("vx-holid.ays", crlf({"THU4=11 Thanksgiving"}));
  core::alarmState(p).alarmCount = 3;
  pass({999, false});
  std::vector<std::string> expected = kAppointments;
  expected.push_back("THU4=11 Thanksgiving");
  EXPECT_EQ(text(), expected);
  EXPECT_EQ(p.editor.blockStartLine, 0);
  EXPECT_EQ(alarmCount(), 3);
  // Shown from its top, not where the holidays were appended.
  EXPECT_EQ(p.editor.topLine, 1);
  EXPECT_EQ(p.editor.cursorLine, 1);
  EXPECT_FALSE(armed());
}

TEST_F(ReminderPassTest, SortingCutsTheTextToTheDueLinesInDateOrder) {
  writeFile("VX-APPT.CAL", crlf({"Appointments", "04/10/89 |Tax  return", "12/31/88 Old", "MON1=04 __Meeting",
                                 "03/20/89 Call   the bank", "10:30 Standup", "04/20/89 Later"}));
  writeFile("vx-holid.ays", crlf({"03/17 St Patrick's"}));
  pass({30, true});
  const std::vector<std::string> expected = {"03/15/89 Standup", "03/17/89 St Patrick's", "03/20/89 Call the bank",
                                             "04/03/89 MON1=04 Meeting", "04/10/89 Tax return"};
  EXPECT_EQ(text(), expected);
  EXPECT_EQ(p.text.lineCount, 5);
  for (int i = 6; i <= 12; ++i) EXPECT_EQ(line(i), "") << i;
  EXPECT_EQ(p.editor.blockStartLine, 1);
  EXPECT_EQ(p.editor.blockEndLine, 5);
  EXPECT_EQ(p.editor.cursorLine, 1);
  EXPECT_EQ(p.editor.cursorColumn, 1);
  // The alarm is queued, not armed.
  EXPECT_EQ(alarmCount(), 1);
  EXPECT_EQ(queue().slot(1), "03/15 10:30 Standup");
  EXPECT_FALSE(armed());
}

TEST_F(ReminderPassTest, SortingOrdersAcrossTheYearEnd) {
  CalendarSession december(machine::DateTime{1989, 12, 20, 9, 0, 0, 0, 3});
  december.writeFile("VX-APPT.CAL", crlf({"01/05 New year", "12/28 Late", "12/21/89 Soon"}));
  december.writeFile("vx-holid.ays", "");
  december.call([&] { calendar::reminderPass(december.p, "VX-APPT.CAL", {30, true}); });
  EXPECT_EQ(december.f.text(), (std::vector<std::string>{"12/21/89 Soon", "12/28/89 Late", "01/05/90 New year"}));
}

TEST_F(ReminderPassTest, SortingKeepsAllDueLinesOrEmptiesTheText) {
  writeFile("vx-holid.ays", "");
  writeFile("VX-APPT.CAL", crlf({"03/20/89 b", "03/16/89 a", "04/01/89 c"}));
  pass({30, true});
  EXPECT_EQ(p.text.lineCount, 3);
  EXPECT_EQ(text(), (std::vector<std::string>{"03/16/89 a", "03/20/89 b", "04/01/89 c"}));

  CalendarSession none;
  none.writeFile("vx-holid.ays", "");
  none.writeFile("VX-APPT.CAL", crlf({"free text", "04/20/89 late"}));
  none.call([&] { calendar::reminderPass(none.p, "VX-APPT.CAL", {30, true}); });
  EXPECT_EQ(none.p.text.lineCount, 0);
  EXPECT_EQ(none.line(1), "");
  // An empty list is no block.
  EXPECT_EQ(none.p.editor.blockStartLine, 0);
  EXPECT_EQ(none.p.editor.blockEndLine, 0);
}

TEST_F(ReminderPassTest, AtMostTenTimedEntriesAreQueuedInLineOrder) {
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i)
    lines.push_back("03/2" + std::to_string(i % 10) + "/89 1" + std::to_string(i % 10) + ":00 entry " +
                    std::to_string(i + 1));
  writeFile("VX-APPT.CAL", crlf(lines));
  writeFile("vx-holid.ays", "");
  pass({30, false});
  // Ten queued, the first armed at once: it moved to the armed slot and
  // the other nine wait in their order.
  EXPECT_TRUE(armed());
  EXPECT_EQ(queue().slot(10), "03/20 10:00 entry 1");
  EXPECT_EQ(queue().slot(1), "03/21 11:00 entry 2");
  EXPECT_EQ(queue().slot(9), "03/29 19:00 entry 10");
  EXPECT_EQ(alarmCount(), 9);
}

TEST_F(ReminderPassTest, AKeystrokeAppointmentKeepsItsKeys) {
  // dir, Enter, then F1 (code 0 and scan 59), as Alt-0 records them.
  const std::string typed = std::string("dir\r") + '\0' + char(59);
  writeFile("VX-APPT.CAL", "03/15/89 14:00 stuff:" + typed + "\r\n");
  writeFile("vx-holid.ays", "");
  pass({30, false});
  EXPECT_EQ(line(1), "03/15/89 14:00 stuff:" + typed);
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(queue().slot(10), "03/15 14:00 stuff:" + typed);
  EXPECT_EQ(core::alarmState(p).armedKeys.view(), typed);
}

TEST_F(ReminderPassTest, TheHolidayFileIsFoundInTheDataDirectoryThenBesideTheProgram) {
  std::filesystem::create_directory(std::filesystem::path(f.scratch) / "data");
  files::DataDirectory& d = files::dataDirectoryRecord(p);
  d.dir = "C:\\DATA\\";
  d.chosen = true;
  writeFile("VX-APPT.CAL", crlf({"03/20/89 Tax"}));
  installShipped("vx-holid.ays");  // beside the program
  pass({999, false});
  EXPECT_EQ(fileField(), "C:\\vx-holid.ays");
  EXPECT_GT(p.text.lineCount, 10);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(f.scratch) / "data" / "vx-holid.ays"));

  // The data directory's own copy comes first, empty or not.
  writeFile("data/vx-holid.ays", "");
  pass({999, false});
  EXPECT_EQ(fileField(), "C:\\DATA\\vx-holid.ays");
  EXPECT_EQ(p.text.lineCount, 1);
}

TEST_F(ReminderPassTest, AHolidayFileThatExistsNowhereIsCreatedEmpty) {
  writeFile("VX-APPT.CAL", crlf({"03/20/89 Tax"}));
  pass({30, false});
  EXPECT_TRUE(fileExists("vx-holid.ays"));
  EXPECT_EQ(readFile("vx-holid.ays"), "");
  EXPECT_EQ(text(), (std::vector<std::string>{"03/20/89 Tax"}));
  EXPECT_EQ(p.editor.blockStartLine, 1);
}

TEST_F(ReminderPassTest, AMissingAppointmentFileIsReportedAndThePassStops) {
  writeFile("vx-holid.ays", crlf({"03/17 St Patrick's"}));
  keys.key(machine::scan::kSpace);  // acknowledges the report
  const ReminderOutcome out = pass({30, false}, "NOSUCH.CAL");
  EXPECT_FALSE(out.loaded);
  EXPECT_TRUE(shownAnywhereOnRow(25, "NOSUCH.CAL not found"));
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(line(1), "");
  EXPECT_EQ(alarmCount(), 0);
}

}  // namespace
}  // namespace calendar_tests

namespace calendar_tests {
namespace {

// After a pass the text is not the appointment file as stored: saving it
// over its source asks first.
class PartialTextSaveTest : public ReminderPassTest {
 protected:
  PartialTextSaveTest() {
    writeFile("VX-APPT.CAL", crlf(kAppointments));
    writeFile("vx-holid.ays", crlf({"03/17 St Patrick's"}));
    pass({30, false});
  }
};

TEST_F(PartialTextSaveTest, NoKeepsTheSource) {
  keys.alt('x').type("f").enter().enter();  // file, not block; yes to "Save file as"; no to saving over
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "The text is not the whole file. Save over VX-APPT.CAL? (y/N)"));
  EXPECT_EQ(readFile("VX-APPT.CAL"), crlf(kAppointments));
  EXPECT_EQ(line(4), "04/03/89 MON1=04 Meeting");
}

TEST_F(PartialTextSaveTest, YesWritesTheTextOverTheSourceAndAsksNoMore) {
  keys.alt('x').type("f").enter().type("y");
  keys.type("n");  // at "Exit Veldrix?"
  keys.alt('x').type("f").enter();
  EXPECT_FALSE(runMainLoop().has_value());
  const std::string saved = readFile("VX-APPT.CAL");
  EXPECT_NE(saved.find("04/03/89 MON1=04 Meeting\r\n"), std::string::npos);
  EXPECT_NE(saved.find("03/17 St Patrick's\r\n"), std::string::npos);
  // Once written, the text is the whole file: the second save asks nothing.
  int asked = 0;
  bool before = false;
  for (const ScreenShot& s : keys.waits()) {
    const bool now = s.row(25).find("not the whole file") != std::string::npos;
    if (now && !before) ++asked;
    before = now;
  }
  EXPECT_EQ(asked, 1);
}

TEST_F(PartialTextSaveTest, LoadingAnotherFileEndsTheQuestion) {
  // Loaded again, the text is the file itself.
  call([&] { files::loadTextFile(p, "VX-APPT.CAL"); });
  keys.alt('x').enter();
  runMainLoop();
  EXPECT_TRUE(shownAnywhereOnRow(25, "Save file as VX-APPT.CAL"));
  EXPECT_FALSE(shownAnywhereOnRow(25, "not the whole file"));
  EXPECT_EQ(readFile("VX-APPT.CAL"), crlf(kAppointments));
}

}  // namespace
}  // namespace calendar_tests

namespace calendar_tests {
namespace {

// Whether the program stays in the foreground after the start-up pass.
TEST(StartUpReminders, StaysWithAMarkedBlockOrALoadOnlyFile) {
  struct Case {
    const char* what;
    std::vector<std::string> file;  // empty: no file at all
    calendar::ReminderSettings settings;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"a due line", {"03/20/89 Tax"}, {30, false}, true},
      {"nothing due", {"04/20/89 Tax"}, {30, false}, false},
      {"load only", {"04/20/89 Tax"}, {999, false}, true},
      {"sorting, something due", {"03/20/89 Tax", "free"}, {30, true}, true},
      {"sorting, nothing due", {"04/20/89 Tax"}, {30, true}, false},
      {"no such file", {}, {30, false}, false},
      {"no such file, load only", {}, {999, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalendarSession s;
    s.writeFile("vx-holid.ays", "");
    if (!c.file.empty()) s.writeFile("VX-APPT.CAL", crlf(c.file));
    s.keys.key(machine::scan::kSpace);  // for the report of a missing file
    bool stays = !c.stays;
    s.call([&] { stays = calendar::startUpReminders(s.p, "VX-APPT.CAL", c.settings); });
    EXPECT_EQ(stays, c.stays);
    EXPECT_EQ(s.shownAnywhereOnRow(25, "VX-APPT.CAL not found"), c.file.empty());
  }
}

}  // namespace
}  // namespace calendar_tests

namespace calendar_tests {
namespace {

// Only a text that differs from its file is marked as partial.
TEST(PartialTextMark, SetWhenThePassChangedTheText) {
  struct Case {
    const char* what;
    std::vector<std::string> appointments, holidays;
    calendar::ReminderSettings settings;
    bool partial;
  };
  const std::vector<Case> cases = {
      {"holidays appended", {"03/20/89 Tax"}, {"12/25 Christmas"}, {999, false}, true},
      {"load only, no holidays", {"03/20/89 Tax"}, {}, {999, false}, false},
      {"dates only tested", {"03/20/89 Tax", "free"}, {}, {30, false}, false},
      {"a rule dated", {"MON1 Staff"}, {}, {30, false}, true},
      {"sorting", {"03/20/89 Tax"}, {}, {30, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalendarSession s;
    s.writeFile("VX-APPT.CAL", crlf(c.appointments));
    s.writeFile("vx-holid.ays", crlf(c.holidays));
    s.call([&] { calendar::reminderPass(s.p, "VX-APPT.CAL", c.settings); });
    EXPECT_EQ(core::loadState(s.p).partOf.view(), c.partial ? "VX-APPT.CAL" : "");
  }
}

}  // namespace
}  // namespace calendar_tests
