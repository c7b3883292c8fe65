#pragma once
#include <string_view>

namespace testing_support {

// One line of appointment syntax, any bytes, through every reader of it:
// the page placement (on a six-week and on a four-week month, with rules
// counted both ways) and the reminder step, plain and sorting.  Touches no
// file and no screen, so a fuzzer can call it as often as it likes.
void exerciseAppointmentLine(std::string_view bytes);

}  // namespace testing_support
