#pragma once
#include <cstdint>

#include "calendar/page_months.h"
#include "core/fixed_string.h"
#include "files/text_reader.h"

namespace core {
struct Program;
}

namespace calendar {

// What the calendar command works with while it builds a page.
struct PageState {
  core::FixedString<80> pageSpec;   // the accepted month entry
  core::FixedString<128> apptFile;  // "" when the page has no appointments
  int16_t month = 0, year = 0;
  PageGrid grid;
  // The template or entry file being read.
  files::ReadBuffer file;
};

PageState& pageState(core::Program& p);

}  // namespace calendar
