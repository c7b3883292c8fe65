#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// The number at the start of a text field: leading blanks skipped, an
// optional sign, digits with at most one decimal point, read up to the
// first other character.  0 when the field does not start with a number.
double numericValue(std::string_view text);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// numericValue taken as an integer: rounded half to even and held within
// the 16-bit range, so an absurd field cannot overflow a date or a time.
int16_t numericInteger(std::string_view text);

}  // namespace core
