#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/page_months.h"
#include "tools/calendar/page_writer.h"
#include "core/text_buffer.h"

namespace calendar {
namespace {

namespace ch = std::chrono;

const char* const kNames[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                              "July", "August",  "September", "October", "November", "December"};

std::string rightAligned(unsigned day) { return (day < 10 ? "  " : " ") + std::to_string(day); }

// Where a small calendar's header starts: the column nearest to
// centre - length / 2, a half going to the even column.
int headerColumn(int twiceCentre, int length) {
  const int twice = twiceCentre - length;
  if (twice % 2 == 0) return twice / 2;
  const int below = (twice - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}

// Every page from January 1901 to December 3000, its day numbers, title
// and small calendars checked against the standard library's calendar.
TEST(PageSweep, EveryMonthFrom1901To3000AgainstTheStandardCalendar) {
  auto text = std::make_unique<core::TextBuffer>();
  CalendarTables tables;
  auto grid = std::make_unique<PageGrid>();
  int failures = 0;
  auto check = [&](bool ok, int y, int m, const std::string& what) {
    if (ok || ++failures > 20) return;
    ADD_FAILURE() << m << "/" << y << ": " << what;
  };
  for (int y = 1901; y <= 3000; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int i = 1; i <= 70; ++i) text->blankLine(i);
      buildPageGrid(*grid, tables, int16_t(m), int16_t(y));
      writePageGrid(*text, *grid, tables);
      const ch::year_month chosen = ch::year{y} / ch::month{unsigned(m)};

      // Day numbers in the big grid, and every other day position blank.
      bool holdsDay[6][7] = {};
      const unsigned first = ch::weekday{ch::sys_days{chosen / 1}}.c_encoding();
      const unsigned last = unsigned((chosen / ch::last).day());
      for (unsigned d = 1; d <= last; ++d) {
        const unsigned at = first + d - 1;
        holdsDay[at / 7][at % 7] = true;
        const int line = 5 + 9 * int(at / 7), column = 2 + 11 * int(at % 7);
        std::string expected = std::to_string(d);
        if (expected.size() == 1) expected += ' ';
        check(text->line(line).substr(size_t(column - 1), 2) == expected, y, m, "day " + std::to_string(d));
      }
      for (int w = 0; w < 6; ++w)
        for (int d = 0; d < 7; ++d)
          if (!holdsDay[w][d])
            check(text->line(5 + 9 * w).substr(size_t(1 + 11 * d), 2) == "  ", y, m, "empty cell not blank");

      // The title, spread and centred on column 40.
      const std::string title = std::string(kNames[m]) + " " + std::to_string(y);
      std::string spread(size_t(40 - title.size()), ' ');
      for (size_t i = 0; i < title.size(); ++i) spread += (i ? " " : "") + std::string(1, title[i]);
      check(text->line(1).substr(0, spread.size()) == spread, y, m, "title");

      // The three small calendars: previous, chosen and next month.
      const ch::year_month months[3] = {chosen - ch::months{1}, chosen, chosen + ch::months{1}};
      const int twiceCentres[3] = {23, 75, 127};
      std::string mini[6];
      for (std::string& l : mini) l = std::string(75, ' ');
      for (int s = 0; s < 3; ++s) {
        const ch::year_month ym = months[s];
        const std::string header = std::string(kNames[unsigned(ym.month())]) + " " + std::to_string(int(ym.year()));
        const int column = headerColumn(twiceCentres[s], int(header.size()));
        check(text->line(59).substr(size_t(column - 1), header.size()) == header, y, m, "header " + header);
        const unsigned w1 = ch::weekday{ch::sys_days{ym / 1}}.c_encoding();
        const unsigned n = unsigned((ym / ch::last).day());
        for (unsigned d = 1; d <= n; ++d) {
          const unsigned at = w1 + d - 1;
          mini[at / 7].replace(size_t(2 + 26 * s + 3 * int(at % 7)), 3, rightAligned(d));
        }
      }
      for (int w = 0; w < 6; ++w)
        check(text->line(61 + w).substr(0, 75) == mini[w], y, m, "small calendar week " + std::to_string(w + 1));
      check(text->lineCount == 68, y, m, "lineCount");
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace calendar
