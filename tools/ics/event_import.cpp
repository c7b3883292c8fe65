/*
 * Turns the VEVENTs of a parsed calendar into appointments in local time. importEvents makes two
 * passes: the first collects the RECURRENCE-IDs by UID, the second sends each event down one of
 * three ways. An event without recurrence gives dated entries, a rule that one appointment can
 * express gives that appointment, and the rest is expanded into dated entries within the window.
 * What cannot be expressed is counted in the result, which the Importer fills through a reference.
 */
#include "tools/ics/event_import.h"

#include "tools/ics/libical.h"

#include <ctime>
#include <map>
#include <set>
#include <string>


namespace ics {

namespace {

// Marks the end of the values in a recurrence's by_ lists; a list that begins with it is empty.
constexpr short kEnd = ICAL_RECURRENCE_ARRAY_MAX;
// Occurrences looked at before a rule is given up (a rule every second
// from long ago would otherwise never reach the window).
constexpr int kMostSteps = 200000;
// An all-day event longer than this is no list of appointments.
constexpr int kLongestAllDaySpan = 366;

struct LocalMoment {
  CivilDate date;
  std::optional<ClockTime> time;
};

// A date, a floating time as written, a zoned or UTC time in the local
// time of this machine.
LocalMoment localMoment(icaltimetype t) {
  if (t.is_date) return {{t.year, t.month, t.day}, std::nullopt};
  if (!t.zone && !ical().icaltime_is_utc(t)) return {{t.year, t.month, t.day}, ClockTime{t.hour, t.minute}};
  // The day can change with the zone: 23:30 UTC is 01:30 on the next day where local time is two
  // hours ahead.
  const time_t utc = ical().icaltime_as_timet_with_zone(t, t.zone ? t.zone : ical().icaltimezone_get_utc_timezone());
  std::tm local{};
  localtime_r(&utc, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, ClockTime{local.tm_hour, local.tm_min}};
}

int count(const short* list) {
  int n = 0;
  while (n < 400 && list[n] != kEnd) ++n;
  return n;
}

// An empty list passes because the rule then takes that part from the start. For a start on the
// 15th, BYMONTHDAY=15 passes too, while 16 or 15,16 does not.
bool onlyValue(const short* list, int value) { return count(list) == 0 || (count(list) == 1 && list[0] == value); }

std::string oneLine(const char* summary) {
  std::string s = summary ? summary : "";
  // Only the first line is kept, so a summary that begins with a line break becomes empty. Without
  // a break the search gives npos and substr keeps the whole text.
  s = s.substr(0, s.find_first_of("\r\n"));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// libical weekday (1 Sunday ... 7 Saturday) is the appointment's numbering.
int weekdayNumber(icalrecurrencetype_weekday w) { return int(w); }

// What the steps below need of one VEVENT. The component is borrowed from the CalendarText, which
// must outlive it.
struct Event {
  icalcomponent* component;
  icaltimetype start;
  LocalMoment local;
  std::string summary;
};

// The one appointment a plain rule stands for, if it is one.
std::optional<Appointment> ruleAppointment(const Event& e, const icalrecurrencetype& r) {
  // An appointment repeats without end and without gaps, so a rule with INTERVAL, COUNT or UNTIL
  // has to be expanded.
  if (r.interval != 1 || r.count != 0 || !ical().icaltime_is_null_time(r.until)) return std::nullopt;
  if (count(r.by_second) || count(r.by_minute) || count(r.by_hour) || count(r.by_year_day) ||
      count(r.by_week_no) || r.rscale)
    return std::nullopt;
  Appointment a;
  a.time = e.local.time;
  a.summary = e.summary;
  const CivilDate& d = e.local.date;
  const int days = count(r.by_day), monthDays = count(r.by_month_day), months = count(r.by_month),
            positions = count(r.by_set_pos);
  // The weekday and its place: BYDAY=4TH, or BYDAY=TH with BYSETPOS=4.
  auto weekdayRule = [&](int ruleMonth) -> std::optional<Appointment> {
    if (days != 1 || monthDays) return std::nullopt;
    // BYDAY=4TH gives 4 at once; BYDAY=TH gives 0 and takes its place from BYSETPOS, if there is
    // exactly one. Still 0 means every such weekday, which no appointment kind expresses.
    int nth = ical().icalrecurrencetype_day_position(r.by_day[0]);
    if (positions == 1 && nth == 0) nth = r.by_set_pos[0];
    else if (positions) return std::nullopt;
    if (nth == 0 || nth > 5 || nth < -5) return std::nullopt;
    a.kind = Appointment::Kind::WeekdayRule;
    a.weekday = weekdayNumber(ical().icalrecurrencetype_day_day_of_week(r.by_day[0]));
    a.nth = nth;
    a.ruleMonth = ruleMonth;
    return a;
  };
  switch (r.freq) {
    case ICAL_YEARLY_RECURRENCE:
      if (days) {
        // Without BYMONTH the nth weekday is counted through the year, not through a month; with
        // several months one ruleMonth is not enough.
        if (months != 1) return std::nullopt;
        return weekdayRule(ical().icalrecurrencetype_month_month(r.by_month[0]));
      }
      // BYMONTHDAY without BYMONTH is that day of every month.
      if (positions || (monthDays && !months) || !onlyValue(r.by_month, d.month) || !onlyValue(r.by_month_day, d.day))
        return std::nullopt;
      a.kind = Appointment::Kind::Yearly;
      a.date = {0, d.month, d.day};
      return a;
    case ICAL_MONTHLY_RECURRENCE:
      if (months) return std::nullopt;
      if (days) return weekdayRule(0);
      // The day compared is the local one: BYMONTHDAY=15 on a start that falls on the 16th in
      // local time is expanded instead.
      if (positions || !onlyValue(r.by_month_day, d.day)) return std::nullopt;
      a.kind = Appointment::Kind::Monthly;
      a.date = {0, 0, d.day};
      return a;
    case ICAL_DAILY_RECURRENCE:
      // A daily entry needs a time, so an all-day daily rule is expanded day by day.
      if (!a.time || days || monthDays || months || positions) return std::nullopt;
      a.kind = Appointment::Kind::Daily;
      return a;
    default:
      return std::nullopt;
  }
}

// Sorts events into appointments. noteOverrides must have seen the whole calendar before the first
// add, since a changed instance may stand before or after the event whose rule it changes. The
// window and the result are held by reference and must outlive the importer.
class Importer {
 public:
  Importer(const ImportWindow& w, ImportResult& out)
      : window_(w), first_(dayCount(w.first)), last_(first_ + w.days), out_(out) {}

  // The instances that other components of the same UID move or change
  // (RECURRENCE-ID): the rule's own occurrence of each gives way to them.
  void noteOverrides(const std::vector<icalcomponent*>& events) {
    for (icalcomponent* c : events) {
      const icaltimetype id = ical().icalcomponent_get_recurrenceid(c);
      const char* uid = ical().icalcomponent_get_uid(c);
      if (ical().icaltime_is_null_time(id) || !uid) continue;
      overridden_[uid].push_back(id);
    }
  }

  void add(icalcomponent* c) {
    Event e{c, ical().icalcomponent_get_dtstart(c), {}, oneLine(ical().icalcomponent_get_summary(c))};
    if (ical().icaltime_is_null_time(e.start)) {
      ++out_.unrepresentable;
      return;
    }
    e.local = localMoment(e.start);
    const int rules = ical().icalcomponent_count_properties(c, ICAL_RRULE_PROPERTY);
    const bool extra = ical().icalcomponent_count_properties(c, ICAL_EXDATE_PROPERTY) ||
                       ical().icalcomponent_count_properties(c, ICAL_RDATE_PROPERTY) ||
                       ical().icalcomponent_count_properties(c, ICAL_EXRULE_PROPERTY);
    const char* uid = ical().icalcomponent_get_uid(c);
    // True for the event that carries the series, not for the changed instances themselves. A
    // plain rule would bring back the occurrences they replace, so such a series is expanded.
    const bool moved =
        uid && ical().icaltime_is_null_time(ical().icalcomponent_get_recurrenceid(c)) && overridden_.count(uid);
    // A changed instance without a rule of its own comes this way too and is listed at its new
    // time.
    if (rules == 0 && !extra) return single(e);
    if (rules == 1 && !extra && !moved) {
      const icalrecurrencetype r =
          ical().icalproperty_get_rrule(ical().icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY));
      if (std::optional<Appointment> a = ruleAppointment(e, r)) {
        out_.appointments.push_back(*a);
        return;
      }
    }
    occurrences(e);
  }

 private:
  static dates::DayCount dayCount(const CivilDate& d) { return dates::daysFromCivil(d.year, d.month, d.day); }
  // Both ends count, so a window of 365 days covers 366 dates.
  bool inWindow(const CivilDate& d) const { return dayCount(d) >= first_ && dayCount(d) <= last_; }

  void dated(const Event& e, const LocalMoment& m) {
    Appointment a;
    a.kind = Appointment::Kind::Dated;
    a.date = m.date;
    a.time = m.time;
    a.summary = e.summary;
    out_.appointments.push_back(a);
  }

  void single(const Event& e) {
    // A timed event gives one entry at its start, however long it lasts.
    if (!e.start.is_date) {
      if (!window_.singleEventsInWindowOnly || inWindow(e.local.date)) dated(e, e.local);
      return;
    }
    // An all-day event on each of its days; DTEND is the day after the last.
    const icaltimetype end = ical().icalcomponent_get_dtend(e.component);
    // May 10 with a DTEND of May 13 spans three days, the 10th to the 12th. A missing DTEND, or
    // one not after the start, leaves one day.
    int span = 1;
    if (!ical().icaltime_is_null_time(end) && end.is_date)
      span = int(dayCount({end.year, end.month, end.day}) - dayCount(e.local.date));
    if (span < 1) span = 1;
    if (span > kLongestAllDaySpan) {
      ++out_.unrepresentable;
      return;
    }
    for (int i = 0; i < span; ++i) {
      const CivilDate d = dates::civilFromDays(dayCount(e.local.date) + i);
      // Each day is tested by itself, so an event that straddles the window's edge can keep just
      // its inner days.
      if (!window_.singleEventsInWindowOnly || inWindow(d)) dated(e, {d, std::nullopt});
    }
  }

  // Every occurrence within the window, by libical's rules.
  void occurrences(const Event& e) {
    // Gathers candidate starts from the rules and RDATEs first; exclusions, the window and
    // duplicates are then checked in one place for all of them.
    std::vector<icaltimetype> starts;
    bool complete = true;
    for (icalproperty* p = ical().icalcomponent_get_first_property(e.component, ICAL_RRULE_PROPERTY); p;
         p = ical().icalcomponent_get_next_property(e.component, ICAL_RRULE_PROPERTY)) {
      icalrecur_iterator* it = ical().icalrecur_iterator_new(ical().icalproperty_get_rrule(p), e.start);
      if (!it) {
        complete = false;
        continue;
      }
      int steps = 0;
      for (icaltimetype t = ical().icalrecur_iterator_next(it); !ical().icaltime_is_null_time(t);
           t = ical().icalrecur_iterator_next(it)) {
        // Steps before the window count too. What was found up to here is kept, and the event is
        // also counted as unrepresentable.
        if (++steps > kMostSteps) {
          complete = false;
          break;
        }
        // Gives the occurrence the zone of the start, without which localMoment would take it for
        // a floating time.
        if (!t.is_date) t.zone = e.start.zone;
        const CivilDate d = localMoment(t).date;
        // Occurrences come in ascending order, so none after this one can fall within the window.
        if (dayCount(d) > last_) break;
        if (dayCount(d) >= first_) starts.push_back(t);
      }
      ical().icalrecur_iterator_free(it);
    }
    // With no rule, only EXDATEs or RDATEs, the start itself is an occurrence; with a rule the
    // iterator supplies it.
    if (ical().icalcomponent_count_properties(e.component, ICAL_RRULE_PROPERTY) == 0) starts.push_back(e.start);
    for (icalproperty* p = ical().icalcomponent_get_first_property(e.component, ICAL_RDATE_PROPERTY); p;
         p = ical().icalcomponent_get_next_property(e.component, ICAL_RDATE_PROPERTY)) {
      icaltimetype t = ical().icalproperty_get_rdate(p).time;
      if (ical().icaltime_is_null_time(t)) continue;
      if (!t.is_date && !t.zone && !ical().icaltime_is_utc(t)) t.zone = e.start.zone;
      starts.push_back(t);
    }
    if (!complete) ++out_.unrepresentable;
    // A moment given by a rule and an RDATE alike is listed once.
    std::set<std::pair<dates::DayCount, int>> seen;
    // A copy, because e is const and libical takes pointers to non-const times.
    icaltimetype start = e.start;
    for (icaltimetype& t : starts) {
      // Compared before the change to local time, as EXDATE and RECURRENCE-ID name the original
      // moment.
      if (ical().icalproperty_recurrence_is_excluded(e.component, &start, &t) || isOverridden(e, t)) continue;
      const LocalMoment m = localMoment(t);
      // 09:30 becomes 570. An all-day entry gets -1, so it is not taken for one at midnight, which
      // is 0.
      const int minute = m.time ? m.time->hour * 60 + m.time->minute : -1;
      // The window is tested again because the start and the RDATEs were added without a test.
      if (!inWindow(m.date) || !seen.insert({dayCount(m.date), minute}).second) continue;
      dated(e, m);
    }
  }

  bool isOverridden(const Event& e, const icaltimetype& t) const {
    const char* uid = ical().icalcomponent_get_uid(e.component);
    // A component with its own RECURRENCE-ID is the replacement and must not be dropped by it.
    if (!uid || !ical().icaltime_is_null_time(ical().icalcomponent_get_recurrenceid(e.component))) return false;
    const auto found = overridden_.find(uid);
    if (found == overridden_.end()) return false;
    for (const icaltimetype& id : found->second)
      if (ical().icaltime_compare(id, t) == 0) return true;
    return false;
  }

  const ImportWindow& window_;
  std::map<std::string, std::vector<icaltimetype>> overridden_;
  // first_ must stay declared before last_: members are initialised in this order, and last_ is
  // computed from first_.
  dates::DayCount first_, last_;
  ImportResult& out_;
};

}  // namespace

ImportResult importEvents(const CalendarText& calendar, const ImportWindow& window) {
  ImportResult out;
  Importer importer(window, out);
  const std::vector<icalcomponent*> events = calendar.events();
  importer.noteOverrides(events);
  for (icalcomponent* e : events) importer.add(e);
  return out;
}

}  // namespace ics
