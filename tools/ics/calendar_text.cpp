#include "tools/ics/calendar_text.h"

#include "tools/ics/libical.h"

#include <cctype>

namespace ics {

namespace {

struct ContentLine {
  int firstLine = 0;  // the physical line it begins on
  std::string text;
};

// Content lines with their folding undone (a line beginning with a blank
// or a tab continues the one before), blank lines left out.
std::vector<ContentLine> contentLines(std::string_view text) {
  std::vector<ContentLine> out;
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    at = end + 1;
    if (!out.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      out.back().text += line.substr(1);
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    out.push_back({number, std::string(line)});
  }
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != head[i]) return false;
  return true;
}

std::string firstError(icalcomponent* c) {
  if (icalproperty* p = ical().icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY))
    if (const char* text = ical().icalproperty_get_xlicerror(p)) return text;
  for (icalcomponent* child = ical().icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
       child = ical().icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
    std::string inner = firstError(child);
    if (!inner.empty()) return inner;
  }
  return "";
}

// A property with nothing after its colon: libical drops it with an
// error, though an empty text is iCalendar (web calendars write
// DESCRIPTION: so), and no event needs it.
bool emptyValue(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return line.find_first_not_of(" \t", i + 1) == std::string::npos;
  }
  return false;
}

// The first property line that libical cannot read on its own.
const ContentLine* firstBadLine(const std::vector<ContentLine>& lines) {
  for (const ContentLine& l : lines) {
    if (startsWithNoCase(l.text, "BEGIN:") || startsWithNoCase(l.text, "END:") || emptyValue(l.text)) continue;
    icalproperty* p = ical().icalproperty_new_from_string(l.text.c_str());
    if (!p) return &l;
    ical().icalproperty_free(p);
  }
  return nullptr;
}

}  // namespace

void CalendarText::Free::operator()(icalcomponent_impl* c) const { ical().icalcomponent_free(c); }

std::string describe(const ParseFailure& f) {
  std::string s = f.line > 0 ? "line " + std::to_string(f.line) + ": " + f.text : std::string("not iCalendar");
  if (!f.reason.empty()) s += " (" + f.reason + ")";
  return s;
}

std::vector<icalcomponent_impl*> CalendarText::events() const {
  std::vector<icalcomponent_impl*> out;
  for (const Component& cal : calendars)
    for (icalcomponent* e = ical().icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); e;
         e = ical().icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT))
      out.push_back(e);
  return out;
}

std::optional<CalendarText> parseCalendarText(std::string_view text, ParseFailure& failure) {
  const std::vector<ContentLine> lines = contentLines(text);
  if (lines.empty() || !startsWithNoCase(lines.front().text, "BEGIN:VCALENDAR")) {
    failure = {lines.empty() ? 1 : lines.front().firstLine, lines.empty() ? "" : lines.front().text,
               "no BEGIN:VCALENDAR"};
    return std::nullopt;
  }
  // libical reads a text up to its NUL.
  const std::string whole(text.substr(0, text.find('\0')));
  CalendarText::Component root(ical().icalparser_parse_string(whole.c_str()));
  CalendarText out;
  if (root && ical().icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    out.calendars.push_back(std::move(root));
  } else if (root && ical().icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
    // Several calendars in one text.
    while (icalcomponent* c = ical().icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
      ical().icalcomponent_remove_component(root.get(), c);
      out.calendars.emplace_back(c);
    }
  }
  if (out.calendars.empty()) {
    failure = {lines.back().firstLine, lines.back().text, "the calendar does not end with END:VCALENDAR"};
    return std::nullopt;
  }
  // libical reads past what it cannot read, noting it in the tree; a line
  // it cannot read alone makes the text no calendar to trust.
  for (const CalendarText::Component& c : out.calendars) {
    if (ical().icalcomponent_count_errors(c.get()) == 0) continue;
    if (const ContentLine* bad = firstBadLine(lines)) {
      failure = {bad->firstLine, bad->text, firstError(c.get())};
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace ics
