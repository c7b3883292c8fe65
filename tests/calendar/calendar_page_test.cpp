#include "tools/calendar/calendar_page.h"

#include <string>
#include <vector>

#include "calendar_fixture.h"
#include "core/key_codes.h"

namespace calendar_tests {
namespace {

class CalendarPageTest : public CalendarTest {
 protected:
  CalendarPageTest() { installShipped("veldrix.cal"); }
  struct Fresh : CalendarSession {
    Fresh(machine::DateTime now = {1989, 3, 15, 9, 0, 0, 0, 3}) : CalendarSession(now) {
      installShipped("veldrix.cal");
    }
  };
  // Alt-Z, the month entry, Escape at the appointment question.
  void buildPage(const std::string& monthEntry) {
    keys.alt('z');
    if (!monthEntry.empty()) keys.type(monthEntry);
    keys.enter().escape();
    EXPECT_FALSE(runMainLoop().has_value());
  }
  char at(int line, int column) const { return char(p.text.at(line, column)); }
};

TEST_F(CalendarPageTest, MarchNineteenEightyNineOnItsOwnDay) {
  buildPage("");
  EXPECT_TRUE(shownAnywhereOnRow(25, "MM-YYYY for calendar (default: 03-1989)"));
  EXPECT_TRUE(shownAnywhereOnRow(25, "Name of appt. file: (Enter=VX-APPT.CAL, ESC=none)"));
  // The title's letters spread from column 31 to 49, centred on 40.
  const std::string title = "March 1989";
  for (size_t i = 0; i < title.size(); ++i) EXPECT_EQ(at(1, 31 + 2 * int(i)), title[i]) << i;
  EXPECT_EQ(line(1), std::string(30, ' ') + "M a r c h   1 9 8 9");
  // 1 March 1989 was a Wednesday, the 31st a Friday in the fifth week.
  EXPECT_EQ(p.text.line(5).substr(34, 2), "1 ");
  EXPECT_EQ(p.text.line(41).substr(56, 2), "31");
  EXPECT_EQ(p.text.line(5).substr(67, 2), "4 ");
  EXPECT_EQ(p.text.line(14).substr(1, 2), "5 ");
  // The small calendars and their headers.
  EXPECT_EQ(p.text.line(59).substr(4, 13), "February 1989");
  EXPECT_EQ(p.text.line(59).substr(31, 10), "March 1989");
  EXPECT_EQ(p.text.line(59).substr(57, 10), "April 1989");
  // Days right-aligned in three columns: February in 3-23, March in
  // 29-49, April in 55-75.
  EXPECT_EQ(line(61),
            std::string(13, ' ') + "1  2  3  4" + std::string(16, ' ') + "1  2  3  4" + std::string(25, ' ') + "1");
  EXPECT_EQ(line(65),
            "   26 27 28" + std::string(18, ' ') + "26 27 28 29 30 31" + std::string(9, ' ') + "23 24 25 26 27 28 29");
  EXPECT_EQ(line(66), std::string(55, ' ') + "30");
  // The template's weekday initials stay on line 60.
  EXPECT_EQ(p.text.line(60).substr(2, 21), "  S  M  T  W  T  F  S");
  EXPECT_EQ(p.text.lineCount, 68);
  EXPECT_EQ(line(68), "NOTES:");
  EXPECT_EQ(p.editor.fileName.view(), "03-1989.CAL");
  EXPECT_FALSE(p.editor.fileChanged);
  EXPECT_EQ(f.screen().cells(25, 48, 74), "03-1989.CAL" + std::string(16, ' '));
  EXPECT_EQ(f.screen().row(1), line(1));
}

TEST_F(CalendarPageTest, ThePageResetsModesAndMargins) {
  p.editor.leftMargin = 5;
  p.editor.rightMargin = 60;
  ASSERT_TRUE(p.editor.autoIndent && p.editor.wordWrap);
  buildPage("03-1989");
  EXPECT_FALSE(p.editor.autoIndent);
  EXPECT_FALSE(p.editor.wordWrap);
  EXPECT_EQ(p.editor.leftMargin, 1);
  EXPECT_EQ(p.editor.rightMargin, 80);
  const ScreenShot s = f.screen();
  EXPECT_EQ(s.cells(25, 75, 76), "  ");
  EXPECT_EQ(s.cells(25, 32, 38), "001 080");
}

TEST_F(CalendarPageTest, MonthEntriesOfTheWrongFormOrOutOfRangeAreAskedAgain) {
  struct Case {
    std::string entry;
    std::string answer;  // "" when the entry is accepted
  };
  const std::vector<Case> cases = {
      {"3-1989", "Use format MM-YYYY (eg: March 1989 = 03-1989)"},
      {"13-1989", "13-1989 is an invalid date."},
      {"00-1989", "00-1989 is an invalid date."},
      {"03-1900", "03-1900 is an invalid date."},
      {"03-3001", "03-3001 is an invalid date."},
      {"03-3000", ""},
      {"03/1989", ""},
      {"01-1901", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Fresh t;
    t.keys.alt('z').type(c.entry).enter();
    // A refused entry shows its answer and asks again; Escape ends there.
    t.keys.key(machine::scan::kSpace).escape();
    EXPECT_FALSE(t.runMainLoop().has_value());
    if (c.answer.empty()) {
      EXPECT_FALSE(t.shownAnywhereOnRow(25, "invalid date"));
      EXPECT_FALSE(t.shownAnywhereOnRow(25, "Use format"));
      EXPECT_EQ(t.p.text.lineCount, 68);
    } else {
      EXPECT_TRUE(t.shownAnywhereOnRow(25, c.answer));
      EXPECT_EQ(t.p.text.lineCount, 1);
      EXPECT_EQ(t.p.editor.fileName.view(), "");
    }
  }
}

TEST_F(CalendarPageTest, BothSeparatorsNameThePageTheSameWay) {
  buildPage("03/1989");
  EXPECT_EQ(p.editor.fileName.view(), "03-1989.CAL");
  EXPECT_EQ(line(1), std::string(30, ' ') + "M a r c h   1 9 8 9");
}

TEST_F(CalendarPageTest, ASavedPageIsOfferedAndLoaded) {
  writeFile("03-1989.CAL", crlf({"my own page", "with notes"}));
  keys.alt('z').enter().enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "03-1989.CAL exists. Load it? (Y/n)"));
  EXPECT_EQ(line(1), "my own page");
  EXPECT_EQ(p.text.lineCount, 2);
  EXPECT_EQ(p.editor.fileName.view(), "03-1989.CAL");
  EXPECT_EQ(f.screen().cells(25, 48, 58), "03-1989.CAL");
}

TEST_F(CalendarPageTest, AnsweringNoBuildsANewPageOverTheSavedName) {
  writeFile("03-1989.CAL", crlf({"my own page"}));
  keys.alt('z').enter().type("n").escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(p.text.lineCount, 68);
  EXPECT_EQ(p.editor.fileName.view(), "03-1989.CAL");
  // Nothing is written until the user saves.
  EXPECT_EQ(readFile("03-1989.CAL"), crlf({"my own page"}));
}

TEST_F(CalendarPageTest, AnEmptyOrOneBytePageFileIsDeletedAndNotOffered) {
  for (const std::string& bytes : {std::string(), std::string("x")}) {
    Fresh t;
    t.writeFile("03-1989.CAL", bytes);
    t.keys.alt('z').enter().escape();
    EXPECT_FALSE(t.runMainLoop().has_value());
    EXPECT_FALSE(t.shownAnywhereOnRow(25, "exists. Load it?"));
    EXPECT_FALSE(t.fileExists("03-1989.CAL"));
    EXPECT_EQ(t.p.text.lineCount, 68);
  }
}

TEST_F(CalendarPageTest, AChangedTextThatIsKeptStopsTheCommand) {
  setText({"unsaved work"});
  p.editor.fileChanged = true;
  keys.alt('z').enter();  // Enter at "(y/N)": keep the text
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "Changes in file.  Clear anyway?  (y/N)"));
  EXPECT_FALSE(shownAnywhereOnRow(25, "MM-YYYY"));
  EXPECT_EQ(line(1), "unsaved work");
  EXPECT_TRUE(p.editor.fileChanged);
}

TEST_F(CalendarPageTest, AnUnchangedLongTextLeavesNothingBelowThePage) {
  std::vector<std::string> old(200, "old text");
  setText(old);
  buildPage("03-1989");
  EXPECT_EQ(p.text.lineCount, 68);
  for (int i = 69; i <= 200; ++i) ASSERT_EQ(line(i), "") << i;
}

TEST_F(CalendarPageTest, EscapeAtTheMonthLeavesTheTextAlone) {
  setText({"keep me"});
  keys.alt('z').escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(line(1), "keep me");
  EXPECT_EQ(p.text.lineCount, 1);
}

TEST_F(CalendarPageTest, AppointmentsAndHolidaysOnThePage) {
  installShipped("vx-holid.ays");
  writeFile("VX-APPT.CAL", crlf({"03/15 Dentist", "free text line", "17 Pay rent"}));
  keys.alt('z').enter().enter();
  EXPECT_FALSE(runMainLoop().has_value());
  // 15 March: Wednesday of week 3 (line 23, column 35).
  EXPECT_EQ(p.text.line(24).substr(34, 7), "Dentist");
  // 17 March: Friday of week 3; St Patrick's from the holidays under it.
  EXPECT_EQ(p.text.line(24).substr(56, 8), "Pay rent");
  // "St Patrick's" is too long for a cell: it goes to the notes.
  EXPECT_EQ(p.text.line(25).substr(56, 10), "See Notes.");
  EXPECT_EQ(p.text.lineCount, 69);
  EXPECT_EQ(line(69), "03/17:  St Patrick's");
}

// An appointment file written in UTF-8 by another editor: its accented
// letters land on the page as the PC's, one column each.
TEST_F(CalendarPageTest, AUtf8AppointmentFileShowsItsLetters) {
  installShipped("vx-holid.ays");
  writeFile("VX-APPT.CAL", "03/15 Caf\xC3\xA9\n17 Cr\xC3\xA8me\n");
  keys.alt('z').enter().enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(p.text.line(24).substr(34, 5), "Caf\x82 ");
  EXPECT_EQ(p.text.line(24).substr(56, 6), "Cr\x8Ame ");
}

TEST_F(CalendarPageTest, GivingUpTheAppointmentSearchAsksForItsNameAgain) {
  keys.alt('z').enter();
  keys.type("NOSUCH.CAL").enter();  // not found: the data-file question
  keys.escape();                    // given up: the name again
  keys.escape();                    // no appointments
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "Enter drive\\path for NOSUCH.CAL"));
  EXPECT_EQ(p.text.lineCount, 68);
  EXPECT_EQ(p.editor.fileName.view(), "03-1989.CAL");
}

TEST_F(CalendarPageTest, DateStampAtColumnSeventyFiveIsCutAtTheLineEnd) {
  Fresh fifth(machine::DateTime{1989, 3, 5, 9, 0, 0, 0, 0});
  fifth.setText({std::string(74, '.')});
  fifth.p.editor.cursorColumn = 75;
  fifth.keys.alt('8');
  EXPECT_FALSE(fifth.runMainLoop().has_value());
  EXPECT_EQ(fifth.line(1), std::string(74, '.') + "March");
  EXPECT_EQ(fifth.p.text.usedLength[1], 79);
  EXPECT_EQ(fifth.p.editor.cursorColumn, 80);
  EXPECT_TRUE(fifth.p.editor.fileChanged);
  EXPECT_EQ(fifth.f.screen().row(1), std::string(74, '.') + "March");
}

TEST_F(CalendarPageTest, DateStampWritesTheWholeDateMidLine) {
  setText({"Today: "});
  p.editor.cursorColumn = 8;
  keys.alt('8');
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(line(1), "Today: March 15, 1989");
  EXPECT_EQ(p.editor.cursorColumn, 22);
}

}  // namespace
}  // namespace calendar_tests

namespace calendar_tests {
namespace {

TEST_F(CalendarTest, NoTemplateAnywhereAsksWhereAndEscapeLeavesTheText) {
  setText({"keep me"});
  keys.alt('z').escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "Enter drive\\path for veldrix.cal"));
  EXPECT_FALSE(shownAnywhereOnRow(25, "MM-YYYY"));
  EXPECT_EQ(line(1), "keep me");
}

TEST_F(CalendarTest, AHolidayFileThatIsNowhereIsReportedWithThePageAsFarAsItGot) {
  installShipped("veldrix.cal");
  writeFile("VX-APPT.CAL", crlf({"03/15 Dentist"}));
  keys.alt('z').enter().enter();
  keys.key(machine::scan::kSpace);  // the report
  keys.escape();                    // the quit dialogue's name question
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAnywhereOnRow(25, "vx-holid.ays not found"));
  EXPECT_EQ(p.text.line(24).substr(34, 7), "Dentist");
  EXPECT_EQ(p.text.lineCount, 68);
  // The page does not create the file: only the reminder pass does.
  EXPECT_FALSE(fileExists("vx-holid.ays"));
}

}  // namespace
}  // namespace calendar_tests
