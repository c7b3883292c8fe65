/*
 * Turns appointments into the text of one VCALENDAR. For each entry firstOccurrence picks the
 * start day, uidOf makes the UID, and eventOf builds the VEVENT, with its RRULE from ruleOf. Start
 * and rule belong together: the plain yearly and monthly rules name no day, so they repeat on the
 * day firstOccurrence found. The events hang as a libical tree under one calendar component, which
 * is written out as text and then freed as a whole.
 */
#include "tools/ics/calendar_export.h"

#include "tools/ics/libical.h"

#include <cstdio>
#include <map>

#include <chrono>

namespace ics {

namespace {

constexpr const char* kProductId = "-//Veldrix//Appointments//EN";
// Years looked through for a first occurrence (February 29 needs up to
// eight, a fifth weekday of one month a few).
constexpr int kYearsToSearch = 12;

std::string uidOf(const std::string& source, int repeat) {
  // FNV-1a: the same text gives the same number on every machine.
  uint64_t h = 1469598103934665603ull;
  // Unsigned, so that a UTF-8 byte of 0x80 or more enters the hash as 128 to 255 and not as a
  // negative number.
  for (unsigned char c : source) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  std::string uid = std::string(hex);
  // The first use of a text has repeat 0 and no suffix; the second has repeat 1 and gets -2.
  if (repeat > 0) uid += "-" + std::to_string(repeat + 1);
  return uid + "@veldrix";
}

CivilDate civilOf(std::chrono::sys_days d) { return dates::civilFromDays(d.time_since_epoch().count()); }

// Appointments count from 1 for Sunday, <chrono> from 0, so 7 (Saturday) becomes 6.
std::chrono::weekday chronoWeekday(int weekday) { return std::chrono::weekday{unsigned(weekday - 1)}; }

// The day of the nth weekday of a month, if the month has one.
std::optional<CivilDate> ruleDate(int year, int month, int weekday, int nth) {
  using namespace std::chrono;
  const std::chrono::year y{year};
  const std::chrono::month m{unsigned(month)};
  if (nth > 0) {
    const year_month_weekday w{y, m, weekday_indexed{chronoWeekday(weekday), unsigned(nth)}};
    // A fifth weekday the month lacks carries into the next month, which the month check below
    // catches: the fifth Monday of February 2027 comes out as March 1 and is refused.
    const year_month_day d{sys_days{w}};
    if (!w.ok() || d.month() != m) return std::nullopt;
    return civilOf(sys_days{w});
  }
  const sys_days last{year_month_weekday_last{y, m, weekday_last{chronoWeekday(weekday)}}};
  // -1 steps back no week and -2 one; -5 steps back four, landing in the month before when this
  // one has only four such weekdays.
  const sys_days day = last - days{7 * (-nth - 1)};
  if (year_month_day{day}.month() != m) return std::nullopt;
  return civilOf(day);
}

// The first day on or after the first of today's month that the entry falls on.
std::optional<CivilDate> firstOccurrence(const Appointment& a, const CivilDate& today) {
  const int y0 = today.year, m0 = today.month;
  switch (a.kind) {
    case Appointment::Kind::Dated:
      return isDay(a.date) ? std::optional(a.date) : std::nullopt;
    case Appointment::Kind::Daily:
      return today;
    case Appointment::Kind::Yearly:
      for (int y = y0; y < y0 + kYearsToSearch; ++y) {
        const CivilDate d{y, a.date.month, a.date.day};
        // Only the month is compared, so a day already past in this month still counts.
        if (isDay(d) && (y > y0 || d.month >= m0)) return d;
      }
      return std::nullopt;
    case Appointment::Kind::Monthly:
    case Appointment::Kind::WeekdayRule:
      for (int i = 0; i < 12 * kYearsToSearch; ++i) {
        // Months run on across the year's end: with m0 = 11, i = 3 gives 13 / 12 = 1 year on and
        // 13 % 12 + 1 = 2, February.
        const int y = y0 + (m0 - 1 + i) / 12, m = (m0 - 1 + i) % 12 + 1;
        if (a.kind == Appointment::Kind::Monthly) {
          if (isDay({y, m, a.date.day})) return CivilDate{y, m, a.date.day};
        } else if (a.ruleMonth == 0 || a.ruleMonth == m) {
          if (auto d = ruleDate(y, m, a.weekday, a.nth)) return d;
        }
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::string ruleOf(const Appointment& a) {
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  switch (a.kind) {
    case Appointment::Kind::Dated: return "";
    case Appointment::Kind::Daily: return "FREQ=DAILY";
    case Appointment::Kind::Yearly: return "FREQ=YEARLY";
    case Appointment::Kind::Monthly: return "FREQ=MONTHLY";
    case Appointment::Kind::WeekdayRule: {
      // The weekday must be 1 to 7 here, as it indexes kDays. Weekday 5, nth -1 and ruleMonth 11
      // give FREQ=YEARLY;BYDAY=-1TH;BYMONTH=11.
      const std::string day = "BYDAY=" + std::to_string(a.nth) + kDays[a.weekday - 1];
      if (a.ruleMonth == 0) return "FREQ=MONTHLY;" + day;
      return "FREQ=YEARLY;" + day + ";BYMONTH=" + std::to_string(a.ruleMonth);
    }
  }
  return "";
}

icalcomponent* eventOf(const Appointment& a, const CivilDate& start, const std::string& uid, time_t now) {
  const Libical& lib = ical();
  icalcomponent* e = lib.icalcomponent_new(ICAL_VEVENT_COMPONENT);
  lib.icalcomponent_add_property(e, lib.icalproperty_new_uid(uid.c_str()));
  lib.icalcomponent_add_property(
      e, lib.icalproperty_new_dtstamp(lib.icaltime_from_timet_with_zone(now, 0, lib.icaltimezone_get_utc_timezone())));
  icaltimetype t = lib.icaltime_null_time();
  t.year = start.year;
  t.month = start.month;
  t.day = start.day;
  if (a.time) {
    t.hour = a.time->hour;
    t.minute = a.time->minute;
  } else {
    t.is_date = 1;
  }
  lib.icalcomponent_add_property(e, lib.icalproperty_new_dtstart(t));
  lib.icalcomponent_add_property(e, lib.icalproperty_new_summary(a.summary.c_str()));
  if (const std::string rule = ruleOf(a); !rule.empty())
    lib.icalcomponent_add_property(e, lib.icalproperty_new_rrule(lib.icalrecurrencetype_from_string(rule.c_str())));
  if (a.time) {
    // The appointment's alarm rings at its time.
    icalcomponent* alarm = lib.icalcomponent_new(ICAL_VALARM_COMPONENT);
    lib.icalcomponent_add_property(alarm, lib.icalproperty_new_action(ICAL_ACTION_DISPLAY));
    lib.icalcomponent_add_property(alarm, lib.icalproperty_new_description(a.summary.c_str()));
    icaltriggertype trigger{};
    // With a null time libical writes the trigger as a duration, here zero, counted from the
    // event's start.
    trigger.time = lib.icaltime_null_time();
    trigger.duration = lib.icaldurationtype_null_duration();
    lib.icalcomponent_add_property(alarm, lib.icalproperty_new_trigger(trigger));
    lib.icalcomponent_add_component(e, alarm);
  }
  return e;
}

}  // namespace

ExportResult exportCalendar(const std::vector<ExportEntry>& entries, const CivilDate& today, time_t now) {
  ExportResult result;
  icalcomponent* cal = ical().icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  ical().icalcomponent_add_property(cal, ical().icalproperty_new_version("2.0"));
  ical().icalcomponent_add_property(cal, ical().icalproperty_new_prodid(kProductId));
  std::map<std::string, int> repeats;
  for (const ExportEntry& entry : entries) {
    const std::optional<CivilDate> start = firstOccurrence(entry.appointment, today);
    if (!start) {
      ++result.skipped;
      continue;
    }
    // The count goes up only for entries that are written, so a skipped one takes no number.
    ical().icalcomponent_add_component(
        cal, eventOf(entry.appointment, *start, uidOf(entry.uidSource, repeats[entry.uidSource]++), now));
  }
  char* text = ical().icalcomponent_as_ical_string_r(cal);
  result.text = text ? text : "";
  // The _r call leaves its string to the caller to free.
  free(text);
  ical().icalcomponent_free(cal);
  return result;
}

}  // namespace ics
