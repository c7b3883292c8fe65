/*
 * Pads before cutting, so that size() - 2 cannot wrap below zero.
 */
#include "tools/calendar/two_digits.h"

namespace calendar {

std::string twoDigits(int value) {
  std::string s = std::to_string(value);
  if (s.size() == 1) s.insert(s.begin(), '0');
  return s.substr(s.size() - 2);
}

}  // namespace calendar
