#pragma once
#include <cstdint>

namespace calendar {

// Division rounding towards minus infinity, so the date formulas stay
// right (and a weekday stays within 1-7) for years before the era too.
constexpr int32_t floorDiv(int32_t a, int32_t b) {
  int32_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int32_t floorMod(int32_t a, int32_t b) { return a - floorDiv(a, b) * b; }

}  // namespace calendar
