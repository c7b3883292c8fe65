#include "tools/calendar/entry_placement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/page_months.h"
#include "tools/calendar/page_writer.h"
#include "calendar_fixture.h"
#include "core/text_buffer.h"

namespace calendar_tests {
namespace {

namespace ch = std::chrono;
using calendar::PageBeingBuilt;

// A page built from the shipped template, without entries, on a clock of
// todayYear.
struct Page {
  Page(int pageMonth, int pageYear, int clockYear = 1989)
      : text(std::make_unique<core::TextBuffer>()),
        grid(std::make_unique<calendar::PageGrid>()),
        month(pageMonth),
        year(pageYear),
        todayYear(clockYear) {
    for (int i = 0; i < core::TextBuffer::kLines; ++i) text->blankLine(i);
    const std::string bytes = shippedFile("veldrix.cal");
    int n = 0;
    for (size_t at = 0; at < bytes.size();) {
      size_t end = bytes.find("\r\n", at);
      text->setLine(++n, bytes.substr(at, end - at));
      at = end + 2;
    }
    calendar::CalendarTables tables;
    calendar::buildPageGrid(*grid, tables, int16_t(month), int16_t(year));
    calendar::writePageGrid(*text, *grid, tables);
    pageSpec = (month < 10 ? "0" : "") + std::to_string(month) + "-" + std::to_string(year);
  }
  void place(const std::vector<std::string>& lines) {
    const PageBeingBuilt page{*text, *grid, int16_t(month), int16_t(year), pageSpec, int16_t(todayYear)};
    for (const std::string& l : lines) calendar::placeEntryLine(page, l);
  }
  // Ten columns of a line from column on.
  std::string cell(int line, int column) const { return std::string(text->line(line).substr(size_t(column - 1), 10)); }
  std::string line(int n) const {
    std::string s(text->line(n));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::vector<std::string> all() const {
    std::vector<std::string> v;
    for (int i = 1; i <= text->lineCount; ++i) v.push_back(line(i));
    return v;
  }

  std::unique_ptr<core::TextBuffer> text;
  std::unique_ptr<calendar::PageGrid> grid;
  int month, year, todayYear;
  std::string pageSpec;
};

struct Cell {
  int line, column;
};

// The cell of a date, from the standard library's calendar.
Cell cellOf(ch::year_month_day date) {
  const ch::year_month ym = date.year() / date.month();
  const unsigned at = ch::weekday{ch::sys_days{ym / 1}}.c_encoding() + unsigned(date.day()) - 1;
  return Cell{5 + 9 * int(at / 7), 2 + 11 * int(at % 7)};
}
Cell cellOf(int month, int day, int year) {
  return cellOf(ch::year{year} / ch::month{unsigned(month)} / ch::day{unsigned(day)});
}

std::string padded(std::string s) {
  s.resize(10, ' ');
  return s;
}

TEST(EntryPlacement, DatedYearlyAndMonthlyEntriesLandOnlyOnTheirPages) {
  struct Case {
    std::string entry;
    int month, year;
    bool placed;
    int day;  // where, when placed
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"03/15 Dentist", 3, 1989, true, 15, "Dentist"},
      {"03/15 Dentist", 3, 1990, true, 15, "Dentist"},
      {"03/15 Dentist", 3, 2024, true, 15, "Dentist"},
      {"3/15 Dentist", 3, 1989, true, 15, "Dentist"},
      {"03/15 Dentist", 4, 1989, false, 0, ""},
      {"03/15/89 Dentist", 3, 1989, true, 15, "Dentist"},
      {"03/15/89 Dentist", 3, 1990, false, 0, ""},
      {"3/5/89 Dentist", 3, 1989, true, 5, "Dentist"},
      {"15 Pay rent", 1, 1989, true, 15, "Pay rent"},
      {"15 Pay rent", 2, 1989, true, 15, "Pay rent"},
      {"15 Pay rent", 12, 2030, true, 15, "Pay rent"},
      {"31 Pay rent", 3, 1989, true, 31, "Pay rent"},
      {"31 Pay rent", 4, 1989, false, 0, ""},
      {"30 Pay rent", 2, 2000, false, 0, ""},
      {"03/15 _Dentist", 3, 1989, true, 15, " Dentist"},
      {"03/15 __Dentist", 3, 1989, true, 15, "  Dentist"},
      {"03/15    Dentist", 3, 1989, true, 15, "Dentist"},
      {"  03/15 Dentist", 3, 1989, false, 0, ""},
      {"03/15", 3, 1989, false, 0, ""},
      {"03/15 ", 3, 1989, false, 0, ""},
      {"03/00 Nothing", 3, 1989, false, 0, ""},
      {"0315xxxxx Dentist", 3, 1989, false, 0, ""},
      // Daily timed entries belong to no one day.
      {"10:30 Standup", 3, 1989, false, 0, ""},
      {"9:30 Gym", 3, 1989, false, 0, ""},
      {"03/15 9:30 Gym", 3, 1989, true, 15, "9:30 Gym"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + " on " + std::to_string(c.month) + "/" + std::to_string(c.year));
    Page bare(c.month, c.year), page(c.month, c.year);
    page.place({c.entry});
    if (!c.placed) {
      EXPECT_EQ(page.all(), bare.all());
      continue;
    }
    const Cell at = cellOf(c.month, c.day, c.year);
    EXPECT_EQ(page.cell(at.line + 1, at.column), padded(c.shown));
    // Nothing else on the page changed.
    page.text->writeAt(at.line + 1, at.column, std::string(10, ' '));
    page.text->recomputeUsedLength(at.line + 1);
    EXPECT_EQ(page.all(), bare.all());
  }
}

TEST(EntryPlacement, EntriesFillTheCellDownwardsAndStopAtItsBorder) {
  Page page(3, 1989);
  std::vector<std::string> entries;
  for (int i = 1; i <= 8; ++i) entries.push_back("03/15 entry " + std::to_string(i));
  page.place(entries);
  const Cell at = cellOf(3, 15, 1989);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(page.cell(at.line + i, at.column), padded("entry " + std::to_string(i)));
  // The eighth finds no free line: the border below stays as drawn.
  EXPECT_EQ(page.line(at.line + 8), Page(3, 1989).line(at.line + 8));
}

TEST(EntryPlacement, LongTextsGoToTheNotesWithOneSeeNotesPerDay) {
  Page page(3, 1989);
  page.place({"03/15 Dentist, bring the insurance card", "03/16 short", "03/15 Call the insurer about it"});
  const Cell at = cellOf(3, 15, 1989);
  EXPECT_EQ(page.cell(at.line + 1, at.column), "See Notes.");
  EXPECT_EQ(page.cell(at.line + 2, at.column), padded(""));
  EXPECT_EQ(page.text->lineCount, 70);
  EXPECT_EQ(page.line(69), "03/15:  Dentist, bring the insurance card");
  EXPECT_EQ(page.line(70), "03/15:  Call the insurer about it");
  // Exactly ten characters is still short... and eleven is long.
  Page edges(3, 1989);
  edges.place({"03/15 0123456789", "03/15 0123456789A"});
  EXPECT_EQ(edges.cell(at.line + 1, at.column), "0123456789");
  EXPECT_EQ(edges.cell(at.line + 2, at.column), "See Notes.");
  EXPECT_EQ(edges.line(69), "03/15:  0123456789A");
}

TEST(EntryPlacement, AFullCellKeepsItsBorderAndTheNoteStillHoldsTheText) {
  Page page(3, 1989);
  std::vector<std::string> entries;
  for (int i = 1; i <= 7; ++i) entries.push_back("03/15 entry " + std::to_string(i));
  entries.push_back("03/15 a text far too long for the cell");
  page.place(entries);
  const Cell at = cellOf(3, 15, 1989);
  EXPECT_EQ(page.line(at.line + 8), Page(3, 1989).line(at.line + 8));
  EXPECT_EQ(page.line(69), "03/15:  a text far too long for the cell");
}

TEST(EntryPlacement, BarTextIsWrittenInPiecesOfTen) {
  Page page(3, 1989);
  page.place({"03/15 |Dental appointment at ten"});
  const Cell at = cellOf(3, 15, 1989);
  EXPECT_EQ(page.cell(at.line + 1, at.column), "Dental app");
  EXPECT_EQ(page.cell(at.line + 2, at.column), "ointment a");
  EXPECT_EQ(page.cell(at.line + 3, at.column), padded("t ten"));
  EXPECT_EQ(page.text->lineCount, 68);
}

TEST(EntryPlacement, BarTextThatDoesNotFitIsWrittenWholeOnTheNextFreeLine) {
  Page page(3, 1989);
  page.place({"03/15 one", "03/15 two", "03/15 three", "03/15 four", "03/15 five", "03/15 |Dental appointment at ten"});
  const Cell at = cellOf(3, 15, 1989);
  // Lines + 6 and + 7 are left: three pieces do not fit.
  EXPECT_EQ(page.text->line(at.line + 6).substr(size_t(at.column - 1), 26), "|Dental appointment at ten");
  EXPECT_EQ(page.cell(at.line + 7, at.column), padded(""));
}

TEST(EntryPlacement, WeekdayRulesLandInTheirWeekRowEveryYear) {
  for (int year = 1989; year <= 2001; ++year) {
    SCOPED_TRACE(year);
    Page november(11, year);
    november.place({"THU4=11 Thanksgiving"});
    const Cell thanksgiving = cellOf(ch::year_month_day{ch::year{year} / ch::November / ch::Thursday[4]});
    EXPECT_EQ(november.cell(thanksgiving.line + 1, thanksgiving.column), "See Notes.");
    EXPECT_EQ(november.line(69),
              "11/" +
                  std::to_string(unsigned(ch::year_month_day{ch::year{year} / ch::November / ch::Thursday[4]}.day())) +
                  ":  Thanksgiving");
    Page may(5, year);
    may.place({"MON-1=05 Memorial", "MON2 Second Mon"});
    const Cell memorial = cellOf(ch::year_month_day{ch::year{year} / ch::May / ch::Monday[ch::last]});
    EXPECT_EQ(may.cell(memorial.line + 1, memorial.column), padded("Memorial"));
    const Cell second = cellOf(ch::year_month_day{ch::year{year} / ch::May / ch::Monday[2]});
    EXPECT_EQ(may.cell(second.line + 1, second.column), "Second Mon");
    // Limited to their month.
    Page october(10, year), bare(10, year);
    october.place({"THU4=11 Thanksgiving", "MON-1=05 Memorial"});
    EXPECT_EQ(october.all(), bare.all());
  }
}

TEST(EntryPlacement, RuleCountsBeyondTheMonthOrTheGrid) {
  // March 1989 has four Mondays (6 to 27): the fifth lands in the empty
  // cell below the fourth, whose day-number line is free too.
  Page march(3, 1989);
  march.place({"MON5 Fifth"});
  EXPECT_EQ(march.cell(50, 13), padded("Fifth"));
  // February 2015 fills four rows: the fifth Sunday from the end has no
  // row at all, counts of 0 and 6 are no rules.
  Page february(2, 2015), bare(2, 2015);
  february.place({"SUN-5=02 Gone", "SUN0 Gone", "SUN6 Gone", "SUN-0 Gone", "MON-6 Gone", "MONx Gone"});
  EXPECT_EQ(february.all(), bare.all());
}

TEST(EntryPlacement, TwoDigitYearsMeanTheYearsAroundToday) {
  struct Case {
    std::string entry;
    int month, year, today;
    bool placed;
  };
  const std::vector<Case> cases = {
      {"01/15/27 Dentist", 1, 2027, 2027, true},  {"01/15/27 Dentist", 1, 1927, 2027, false},
      {"01/15/27 Dentist", 1, 2027, 1989, true},  {"1/15/127 Dentist", 1, 2027, 2027, true},
      {"1/15/127 Dentist", 1, 2027, 1989, true},  {"01/15/89 Dentist", 1, 1989, 2027, true},
      {"01/15/89 Dentist", 1, 2089, 2070, true},  {"01/15/89 Dentist", 1, 1989, 2070, false},
      {"01/15/00 Dentist", 1, 2000, 2027, true},  {"01/15/00 Dentist", 1, 1900, 1989, false},
      {"01/15/7 Dentist", 1, 1907, 2027, true},   {"01/15/07 Dentist", 1, 2007, 2027, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + " on " + std::to_string(c.month) + "/" + std::to_string(c.year) + ", today in " +
                 std::to_string(c.today));
    Page bare(c.month, c.year, c.today), page(c.month, c.year, c.today);
    page.place({c.entry});
    const Cell at = cellOf(c.month, 15, c.year);
    EXPECT_EQ(page.cell(at.line + 1, at.column), padded(c.placed ? "Dentist" : ""));
    page.text->writeAt(at.line + 1, at.column, std::string(10, ' '));
    page.text->recomputeUsedLength(at.line + 1);
    EXPECT_EQ(page.all(), bare.all());
  }
}

// A rule's text written into an empty cell is no day: the rules after it
// count from the rows that hold a day of the month, from the end and from
// the start alike.
TEST(EntryPlacement, RulesCountFromTheRowsThatHoldADayOfTheMonth) {
  struct Case {
    int year, firstMonday, lastMonday;
  };
  // Both Mays have four Mondays, from the second week row to the fifth.
  for (const Case& c : {Case{1990, 7, 28}, Case{2026, 4, 25}}) {
    SCOPED_TRACE(c.year);
    Page may(5, c.year);
    may.place({"MON5 FifthMon", "MON-5 FifthLast", "MON-1=05 Memorial Day", "MON1 FirstMon"});
    const Cell first = cellOf(5, c.firstMonday, c.year), last = cellOf(5, c.lastMonday, c.year);
    // The counts past the month: the empty cells below the last Monday and
    // above the first, from their day-number lines on.
    EXPECT_EQ(may.cell(last.line + 9, last.column), padded("FifthMon"));
    EXPECT_EQ(may.cell(first.line - 9, first.column), padded("FifthLast"));
    EXPECT_EQ(may.cell(last.line + 1, last.column), "See Notes.");
    EXPECT_EQ(may.cell(first.line + 1, first.column), padded("FirstMon"));
    EXPECT_EQ(may.text->lineCount, 69);
    EXPECT_EQ(may.line(69), "05/" + std::to_string(c.lastMonday) + ":  Memorial Day");
  }
}

}  // namespace
}  // namespace calendar_tests
