#pragma once
#include <string_view>

namespace core {
struct Program;
}

namespace calendar {

void calendarCommand(core::Program& p);  // Alt-Z

// The steps of the page without questions, for the command and for
// measuring it: the template copied into the buffer (which it replaces),
// then the month of pageSpec (MM-YYYY) filled in with the entries of
// apptFile ("" for none) and of the holiday file.
void copyPageTemplate(core::Program& p, std::string_view templatePath);
void fillCalendarPage(core::Program& p, std::string_view pageSpec, std::string_view apptFile);

// Places the entries of one appointment-syntax file on the page being
// built (the chosen month of the last calendarCommand).
void placeFileEntries(core::Program& p, std::string_view path);

}  // namespace calendar
