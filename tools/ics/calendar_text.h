#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct icalcomponent_impl;

namespace ics {

// Why a text is not iCalendar: the line (1-based, 0 when no one line is
// to blame), that line's text and libical's reason.
struct ParseFailure {
  int line = 0;
  std::string text;
  std::string reason;
};

// "line 12: DTSTART:2027011 (Can't parse as DATE-TIME value ...)".
std::string describe(const ParseFailure& f);

// One parsed iCalendar text: its VCALENDAR components, owned.
class CalendarText {
 public:
  struct Free {
    void operator()(icalcomponent_impl* c) const;
  };
  using Component = std::unique_ptr<icalcomponent_impl, Free>;

  // The VEVENT components of every calendar, in the order written.
  std::vector<icalcomponent_impl*> events() const;

  std::vector<Component> calendars;
};

// Parses a text with libical.  A text that does not begin with
// BEGIN:VCALENDAR, ends before its END, or holds a line libical cannot
// read (an empty value aside) is not taken: failure says where.
std::optional<CalendarText> parseCalendarText(std::string_view text, ParseFailure& failure);

}  // namespace ics
