/*
 * Shows on the status line whether an alarm is armed.
 */
#include "tools/popup/alarm_mark.h"

#include <string_view>

#include "core/program.h"
#include "screen/status_line.h"

namespace popup {

void setAlarmMark(core::Program& p, bool armed) {
  constexpr char kArmedMark = '\x01';
  // The explicit length is needed because no terminator follows the character.
  screen::setStatusField(p, screen::status::kAlarmMark, armed ? std::string_view(&kArmedMark, 1) : " ");
}

}  // namespace popup
