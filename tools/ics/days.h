/*
 * Converts between CivilDate and <chrono> days and tells whether a date is real.
 */
#pragma once
#include <chrono>

#include "tools/ics/appointment.h"

namespace ics {

// Civil dates as <chrono> days, for stepping and comparing.
inline std::chrono::sys_days daysOf(const CivilDate& d) {
  // A day past the month's end carries over: February 30, 2027 becomes March 2. exists() tells
  // such a date beforehand.
  return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                     std::chrono::day{unsigned(d.day)}};
}

inline CivilDate civilOf(std::chrono::sys_days d) {
  const std::chrono::year_month_day ymd{d};
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

inline bool exists(const CivilDate& d) {
  return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                     std::chrono::day{unsigned(d.day)}}
      .ok();
}

}  // namespace ics
