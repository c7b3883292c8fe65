#pragma once
#include <cstdint>
#include <string>

namespace core { struct Program; }

namespace calendar {

struct Date {
  int16_t month = 1, day = 1, year = 1980;
};

// The system date (four-digit year).
Date today(core::Program& p);
// The system date as mm-dd-yyyy.
std::string todayText(core::Program& p);
// The system time as hh:mm:ss on the 24-hour clock.
std::string nowText(core::Program& p);

}  // namespace calendar
