#include "core/numeric_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {

double numericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  bool point = false, digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  // from_chars, unlike strtod, never looks at the locale's decimal point.
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
  if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  (void)end;
  return negative ? -value : value;
}

double roundHalfEven(double value) {
  const double below = std::floor(value);
  const double rest = value - below;
  if (rest < 0.5) return below;
  if (rest > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int16_t numericInteger(std::string_view text) {
  const double r = roundHalfEven(numericValue(text));
  if (r >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (r <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return int16_t(r);
}

}  // namespace core
