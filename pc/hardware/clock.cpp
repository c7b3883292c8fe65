/*
 * Converts between local milliseconds since 1970 and calendar fields, and reads the host's time in
 * that same count. The two conversions are plain day arithmetic without a time zone; the zone
 * enters only in wallMs().
 */
#include "pc/hardware/clock.h"

#include <chrono>
#include <ctime>
#include <sys/time.h>

#include "dates/gregorian.h"

namespace machine {

namespace chr = std::chrono;

DateTime Clock::breakDown(int64_t ms) {
  const chr::milliseconds since1970(ms);
  // Floor rather than truncation keeps the time of day non-negative before 1970: -1 ms gives day
  // -1 and 23:59:59.999.
  const chr::days day = chr::floor<chr::days>(since1970);
  const chr::hh_mm_ss<chr::milliseconds> time(since1970 - day);
  const dates::CivilDate date = dates::civilFromDays(day.count());
  DateTime t;
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  t.hour = int(time.hours().count());
  t.minute = int(time.minutes().count());
  t.second = int(time.seconds().count());
  t.millisecond = int(time.subseconds().count());
  t.weekday = dates::weekdayOf(day.count());
  return t;
}

int64_t Clock::compose(const DateTime& t) {
  const chr::milliseconds ms = chr::days(dates::daysFromCivil(t.year, t.month, t.day)) + chr::hours(t.hour) +
                               chr::minutes(t.minute) + chr::seconds(t.second) + chr::milliseconds(t.millisecond);
  return ms.count();
}

int64_t HostClock::wallMs() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  // With a zone one hour ahead of UTC, second 0 becomes 3600000 ms.
  return (int64_t(secs) + local.tm_gmtoff) * 1000 + tv.tv_usec / 1000;
}

}  // namespace machine
