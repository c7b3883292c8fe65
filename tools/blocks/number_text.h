#pragma once
#include <string>
#include <string_view>

namespace blocks {

// The number at the start of text: blanks skipped, an optional sign,
// digits with at most one decimal point, and an optional exponent (E or D,
// either case, with an optional sign and digits).  Reading stops at the
// first character that cannot continue the number; an exponent letter
// without digits is not part of it.  0 when there is no number.
double readNumber(std::string_view text);

// A blank or "-", then the value with up to 16 significant digits and no
// trailing zeros: plain decimals from 0.0001 up to below 1E+16 (with a
// leading "0" below 1), otherwise a mantissa and "E+n" or "E-n".  A result
// too large for a double reads " INF" or "-INF".
std::string numberText(double value);

}  // namespace blocks
