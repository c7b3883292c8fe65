/*
 * Builds a month's calendar page in the editor's text buffer. calendarCommand asks its questions,
 * copyPageTemplate replaces the buffer, and fillCalendarPage draws the month's grid and places the
 * entries of the appointment file and then of the holiday file through placeFileEntries. The
 * chosen month and the grid live in the program's PageState, which fillCalendarPage sets and
 * placeFileEntries reads, so the filling has to start with fillCalendarPage. The questions that
 * can call the command off come before the buffer is replaced.
 */
#include "tools/calendar/calendar_page.h"

#include <string>

#include "tools/calendar/calendar_source.h"
#include "tools/calendar/calendar_steps.h"
#include "tools/calendar/calendar_tables.h"
#include "tools/calendar/entry_placement.h"
#include "tools/calendar/holiday_file.h"
#include "tools/calendar/page_geometry.h"
#include "tools/calendar/page_state.h"
#include "tools/calendar/page_writer.h"
#include "tools/calendar/today.h"
#include "core/numeric_value.h"
#include "core/program.h"
#include "editor/clear_command.h"
#include "editor/commit.h"
#include "editor/mode_toggles.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "tools/files/data_file.h"
#include "tools/files/file_load.h"
#include "tools/files/loading_file.h"
#include "tools/files/name_field.h"
#include "screen/prompt_line.h"
#include "screen/status_line.h"

namespace calendar {

namespace {

constexpr const char* kTemplateName = "veldrix.cal";
constexpr const char* kDefaultAppointments = files::kAppointmentFileName;
constexpr int kFirstYear = 1901, kLastYear = 3000;
constexpr size_t kMonthEntryLength = 7;  // MM-YYYY

// The month entry accepted at the prompt, or nothing after Escape.
bool askMonth(core::Program& p, std::string& entry) {
  const std::string date = todayText(p);  // mm-dd-yyyy
  // Characters 0 to 1 are the month and 6 to 9 the year: 03-05-1989 gives 03-1989.
  const std::string byDefault = date.substr(0, 2) + "-" + date.substr(6, 4);
  for (;;) {
    screen::LineAnswer a = screen::inputLine(p, "MM-YYYY for calendar (default: " + byDefault + ")      ");
    if (a.escaped()) return false;
    entry = a.text.empty() ? byDefault : a.text;
    // The length check keeps substr(3, 4) below within the text. The character between month and
    // year is not looked at: 03/1989 passes too, and calendarCommand puts the dash into the page's
    // file name.
    if (entry.size() < kMonthEntryLength) {
      screen::askKey(p, "Use format MM-YYYY (eg: March 1989 = 03-1989)");
      continue;
    }
    const int month = core::numericInteger(entry);
    const int year = core::numericInteger(std::string_view(entry).substr(3, 4));
    if (month >= 1 && month <= 12 && year >= kFirstYear && year <= kLastYear) return true;
    screen::askKey(p, entry + " is an invalid date.");
  }
}

// Offers a saved page of that name; true when it was loaded instead.
bool offerSavedPage(core::Program& p, const std::string& pagePath) {
  uint32_t length = 0;
  // An error here counts as no saved page, and the command goes on to build one.
  if (errors::fileLength(p, pagePath, length) != 0) return false;
  if (length <= 1) {
    // A page file of nothing (or a lone byte) is no page worth offering.
    p.platform.files.remove(pagePath);
    return false;
  }
  platform::Key k = screen::askKey(p, pagePath + " exists. Load it? (Y/n) ");
  // Only N declines; every other key, Escape included, loads the page.
  if (k.character == 'N') return false;
  files::loadTextFile(p, pagePath);
  files::showNameField(p, pagePath);
  editor::redrawWindow(p);
  return true;
}

// "" for a page without appointments (Escape).
std::string askAppointmentFile(core::Program& p) {
  const std::string dataDir = files::dataDirectory(p);
  for (;;) {
    screen::LineAnswer a =
        screen::inputLine(p, "Name of appt. file: (Enter=" + dataDir + kDefaultAppointments + ", ESC=none) ");
    // Escape is an answer here, not a way out: by now the template is in the buffer, and the page
    // is finished without appointments or holidays.
    if (a.escaped()) return "";
    const std::string name = a.text.empty() ? std::string(kDefaultAppointments) : a.text;
    // Another program's calendar folder is no data file to look for.
    for (const std::string& folder : {dataDir + name, name})
      if (isCalendarFolder(p, folder)) return folder;
    std::string dir = dataDir;
    if (files::LocateDataFile(p, name, dir) == files::LookupOutcome::Found) return dir + name;
  }
}

void resetModesForPage(core::Program& p) {
  core::EditorState& e = p.editor;
  // These calls flip a mode, so each is made only when its mode is on; otherwise it would switch
  // the mode on.
  if (e.autoIndent) editor::toggleAutoIndent(p);
  if (e.wordWrap) editor::toggleWordWrap(p);
  e.leftMargin = 1;
  e.rightMargin = core::TextBuffer::kFullWidth;
  screen::setStatusField(p, screen::status::kLeftMargin, screen::threeDigits(e.leftMargin));
  screen::setStatusField(p, screen::status::kRightMargin, screen::threeDigits(e.rightMargin));
}

}  // namespace

PageState& pageState(core::Program& p) { return p.data.get<PageState>(); }

void calendarCommand(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.fileChanged) {
    editor::clearCommand(p);
    // Still changed means the text was not cleared, so the command stops and leaves it alone.
    if (e.fileChanged) return;
  }
  std::string templateDir = files::dataDirectory(p);
  if (files::LocateDataFile(p, kTemplateName, templateDir) != files::LookupOutcome::Found) return;
  std::string entry;
  if (!askMonth(p, entry)) return;
  const std::string pagePath = files::dataDirectory(p) + entry.substr(0, 2) + "-" + entry.substr(3) + ".CAL";
  if (offerSavedPage(p, pagePath)) return;

  editor::commitLine(p);
  copyPageTemplate(p, templateDir + kTemplateName);
  const std::string apptFile = askAppointmentFile(p);
  fillCalendarPage(p, entry, apptFile);
  resetModesForPage(p);
  // A page of another program's calendar is named no file: saving it asks
  // for a name, and nothing is written where that calendar lives.
  const std::string pageName = !apptFile.empty() && isCalendarSource(p, apptFile) ? "" : pagePath;
  e.fileName = pageName;
  // Cleared after the last building step, so a page just built does not count as changed and the
  // next calendar command does not start with clearCommand.
  e.fileChanged = false;
  files::showNameField(p, pageName);
  editor::redrawWindow(p);
}

void copyPageTemplate(core::Program& p, std::string_view path) {
  core::TextBuffer& t = p.text;
  editor::resetBuffer(p);
  errors::errorReportState(p).loadFileName = path;
  files::TextReader reader(p, files::loadingFile(p).buffer);
  reader.open(path, step::kReadTemplate);
  for (int k = 1; k <= core::TextBuffer::maxLines && !reader.atEnd(); ++k) t.setLine(k, reader.readLine());
  reader.close();
  // The page ends with its notes: anything the template has below them goes.
  for (int k = page::notesLine + 1; k <= core::TextBuffer::maxLines; ++k) t.blankLine(k);
}

// pageSpec must be MM-YYYY with a month from 1 to 12, as askMonth leaves it: nothing is checked
// here, and the month later indexes monthLength.
void fillCalendarPage(core::Program& p, std::string_view pageSpec, std::string_view apptFile) {
  PageState& s = pageState(p);
  s.pageSpec = pageSpec;
  s.month = core::numericInteger(pageSpec);
  s.year = core::numericInteger(pageSpec.substr(3, 4));
  s.apptFile = apptFile;
  CalendarTables& tables = calendarTables(p);
  buildPageGrid(s.grid, tables, s.month, s.year);
  // The day numbers have to be on the page before any entry: placeInCell finds a day's cell by
  // reading them from the text.
  writePageGrid(p.text, s.grid, tables);
  if (apptFile.empty()) return;
  // Appointments go first and so get the upper free lines of a cell; holidays take what is left.
  placeFileEntries(p, apptFile);
  const std::string holidays = findHolidayFile(p);
  // Without any copy the open below fails and reports it.
  placeFileEntries(p, holidays.empty() ? ownHolidayFile(p) : holidays);
}

void placeFileEntries(core::Program& p, std::string_view path) {
  PageState& s = pageState(p);
  const PageBeingBuilt page{p.text, s.grid, s.month, s.year, s.pageSpec.view(), today(p).year};
  if (isCalendarSource(p, path)) {
    CalendarTables& tables = calendarTables(p);
    // The table keeps February's length for the year asked last, so it is set before monthLength
    // is read.
    setFebruaryLength(tables, s.year);
    const Date first{s.month, 1, s.year};
    // The window runs from first to first + days, both included, so a month of 31 days passes 30.
    const auto lines = calendarSourceLines(p, path, first, tables.monthLength[s.month] - 1, step::kReadEntries);
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) placeEntryLine(page, line);
    return;
  }
  errors::errorReportState(p).loadFileName = path;
  files::TextReader reader(p, files::loadingFile(p).buffer);
  reader.open(path, step::kReadEntries);
  while (!reader.atEnd()) placeEntryLine(page, reader.readLine());
  reader.close();
}

}  // namespace calendar
