/*
 * Turns another program's calendar, an .ics file or a folder of them, into appointment lines that
 * the page can place like those of its own file. calendarSourceLines lists the files, reads each
 * one whole, parses it, imports the events of the asked days and has appointmentLineOf write them
 * as lines. Events lost on the way are counted and shown once at the end.
 */
#include "tools/calendar/calendar_source.h"

#include <cctype>

#include "core/program.h"
#include "tools/filemanager/entry_line.h"
#include "tools/calendar/appointment_record.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "tools/ics/calendar_text.h"
#include "tools/ics/event_import.h"
#include "screen/prompt_line.h"

namespace calendar {

namespace {

constexpr std::string_view kExtension = ".ics";
constexpr uint16_t kChunk = 512;

// Only s is folded to lower case, so tail has to be given in lower case.
bool endsWithNoCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

std::string withoutTrailingBackslash(std::string_view path) {
  std::string s(path);
  while (s.size() > 1 && s.back() == '\\' && s[s.size() - 2] != ':') s.pop_back();
  return s;
}

std::string fileBytes(core::Program& p, std::string_view path, int16_t stepNumber) {
  errors::errorReportState(p).loadFileName = path;
  uint16_t handle = 0;
  if (uint16_t error = errors::openForReading(p, path, handle)) errors::reportDosError(p, error, stepNumber);
  std::string bytes;
  uint8_t chunk[kChunk];
  for (;;) {
    uint16_t got = 0;
    // The report closes every file the program holds open.
    if (uint16_t error = errors::readBytes(p, handle, chunk, kChunk, got)) errors::reportDosError(p, error, stepNumber);
    if (got == 0) break;
    bytes.append(reinterpret_cast<const char*>(chunk), got);
  }
  errors::closeFile(p, handle);
  return bytes;
}

// The .ics files of a folder, as DOS lists them.
std::vector<std::string> folderFiles(core::Program& p, std::string_view folder) {
  std::string dir = withoutTrailingBackslash(folder);
  // folder must not be empty, or back() has no character to read; isCalendarFolder refuses an
  // empty name. A bare drive such as C: gets no backslash, which would turn it into the root.
  if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
  std::vector<std::string> names;
  platform::FoundEntry found;
  for (uint16_t e = p.platform.files.findFirst(dir + "*.ICS", 0, found); e == 0; e = p.platform.files.findNext(found))
    names.push_back(dir + found.name);
  return names;
}

}  // namespace

bool isCalendarFolder(core::Program& p, std::string_view path) {
  const std::string name = withoutTrailingBackslash(path);
  // findFirst takes wildcards, so a pattern could pass for whichever folder it matched first.
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  platform::FoundEntry found;
  // Asking DOS for directories lists plain files too, so the attribute found is tested as well.
  return p.platform.files.findFirst(name, filemanager::attr::kDirectory, found) == 0 &&
         (found.attributes & filemanager::attr::kDirectory) != 0;
}

bool isCalendarSource(core::Program& p, std::string_view path) {
  return endsWithNoCase(path, kExtension) || isCalendarFolder(p, path);
}

std::optional<std::vector<std::string>> calendarSourceLines(core::Program& p, std::string_view path,
                                                            const Date& first, int days, int16_t stepNumber) {
  const std::vector<std::string> files =
      isCalendarFolder(p, path) ? folderFiles(p, path) : std::vector<std::string>{std::string(path)};
  ics::ImportWindow window{{first.year, first.month, first.day}, days, true};
  std::vector<std::string> lines;
  int leftOut = 0;
  for (const std::string& file : files) {
    ics::ParseFailure failure;
    const std::optional<ics::CalendarText> text = ics::parseCalendarText(fileBytes(p, file, stepNumber), failure);
    // One bad file ends the whole reading: lines already gathered from other files are given up
    // too.
    if (!text) {
      screen::askKey(p, file + " is not iCalendar: line " + std::to_string(failure.line) + ".");
      return std::nullopt;
    }
    const ics::ImportResult events = ics::importEvents(*text, window);
    // Two losses add up in leftOut: events the import cannot represent and appointments that
    // appointmentLineOf refuses.
    leftOut += events.unrepresentable;
    for (const ics::Appointment& a : events.appointments) {
      if (std::optional<std::string> line = appointmentLineOf(a, today(p)))
        lines.push_back(*line);
      else
        ++leftOut;
    }
  }
  // Never dropped unseen.
  if (leftOut > 0)
    screen::showMessage(p, std::string(path) + ": " + std::to_string(leftOut) +
                               (leftOut == 1 ? " event" : " events") + " no appointment line can hold, left out.");
  return lines;
}

}  // namespace calendar
