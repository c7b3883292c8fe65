#include "tools/calendar/entry_year.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/calendar/two_digits.h"

namespace calendar {
namespace {

// The year field as the readers cut it: the text after the second "/" up
// to and with the blank.
std::string field(const std::string& digits) { return digits + " "; }

TEST(EntryYear, TwoDigitsNameTheYearWithinFiftyBeforeAndFortyNineAfterToday) {
  struct Case {
    int today;
    const char* digits;
    int year;
  };
  const Case cases[] = {
      {1989, "00", 2000}, {1989, "26", 2026}, {1989, "27", 2027}, {1989, "38", 2038}, {1989, "39", 1939},
      {1989, "40", 1940}, {1989, "89", 1989}, {1989, "99", 1999},
      {2000, "00", 2000}, {2000, "26", 2026}, {2000, "27", 2027}, {2000, "39", 2039}, {2000, "40", 2040},
      {2000, "49", 2049}, {2000, "50", 1950}, {2000, "89", 1989}, {2000, "99", 1999},
      {2027, "00", 2000}, {2027, "26", 2026}, {2027, "27", 2027}, {2027, "39", 2039}, {2027, "40", 2040},
      {2027, "76", 2076}, {2027, "77", 1977}, {2027, "89", 1989}, {2027, "99", 1999},
      {2070, "00", 2100}, {2070, "19", 2119}, {2070, "20", 2020}, {2070, "26", 2026}, {2070, "27", 2027},
      {2070, "39", 2039}, {2070, "40", 2040}, {2070, "89", 2089}, {2070, "99", 2099},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entryYear(field(c.digits), int16_t(c.today)), c.year) << c.digits << " on a " << c.today << " clock";
}

TEST(EntryYear, AnyOtherFieldKeepsMeaningNineteenHundredPlusItsNumber) {
  struct Case {
    const char* text;
    int year;
  };
  const Case cases[] = {
      {"127 ", 2027}, {"089 ", 1989}, {"027 ", 1927}, {"7 ", 1907}, {"2027 ", 3927},
      {"-5 ", 1895},  {"27.4 ", 1927}, {"x ", 1900}, {" ", 1900},   {"", 1900},
  };
  for (int today : {1989, 2027, 2070})
    for (const Case& c : cases)
      EXPECT_EQ(entryYear(c.text, int16_t(today)), c.year) << "[" << c.text << "] on a " << today << " clock";
  // Blanks before the digits are skipped, as numericValue skips them; what
  // follows the digits ends them.
  EXPECT_EQ(entryYear(" 27 ", 2027), 2027);
  EXPECT_EQ(entryYear("27", 2027), 2027);
  EXPECT_EQ(entryYear("27x", 2027), 2027);
}

// What the program writes (twoDigits of year - 1900) reads back as the
// year it wrote, for every year the window holds (DOS clocks begin in 1980).
TEST(EntryYear, TheYearsTheProgramWritesReadBackAsWritten) {
  for (int today : {1980, 1989, 2000, 2027, 2070, 2999})
    for (int year = today - 50; year <= today + 49; ++year)
      ASSERT_EQ(entryYear(field(twoDigits(year - 1900)), int16_t(today)), year) << year << " on a " << today << " clock";
}

}  // namespace
}  // namespace calendar
