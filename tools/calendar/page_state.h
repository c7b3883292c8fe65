#pragma once
#include <cstdint>

#include "tools/calendar/page_months.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {
struct Program;
}

namespace calendar {

// What the calendar command works with while it builds a page.
struct PageState {
  static constexpr core::Place kPlace = core::Place::calendarState;
  core::FixedString<80> pageSpec;   // the accepted month entry
  core::FixedString<128> apptFile;  // "" when the page has no appointments
  int16_t month = 0, year = 0;
  PageGrid grid;
};

PageState& pageState(core::Program& p);

}  // namespace calendar
