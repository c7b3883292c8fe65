/*
 * Converts between the text of a number and a double, for the sums over a block. Reading first
 * rewrites the text into the form from_chars accepts, and writing reshapes what to_chars returns.
 */
#include "tools/blocks/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace blocks {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// For example, " +1.5D+3x" is collected as "1.5e+3" and gives 1500; the "x" ends the reading.
double readNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The number in the form from_chars reads: no '+', 'e' for the exponent.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += text[i];
  }
  // A lone sign or point is no number, and stopping here also keeps such text from from_chars.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const size_t firstDigit = j;
    while (j < text.size() && isDigit(text[j])) exponent += text[j++];
    // Added only when digits follow the letter, so "2E" reads as 2.
    if (j > firstDigit) number += exponent;
  }
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars leaves value unchanged on this error, so the result has to be set by hand.
  if (error == std::errc::result_out_of_range) {
    // Too large reads as infinite, too small as zero.
    const bool tiny = number.find("e-") != std::string::npos;
    const bool negative = number[0] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return value;
}

std::string numberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  // Can come from a sum that adds infinities of opposite sign, which readNumber returns for
  // oversized numbers.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  char buffer[40];
  // Sixteen digits hide the usual binary rounding: 0.1 + 0.2 comes out as 0.3.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16);
  std::string text(buffer, end);
  // "1.5e+20" becomes "1.5E+20", "2e-05" becomes "2E-5".
  size_t e = text.find('e');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e), sign = text.substr(e + 1, 1), digits = text.substr(e + 2);
    // The limit of size - 1 always keeps one exponent digit.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    text = mantissa + "E" + sign + digits;
  }
  return value < 0 ? text : " " + text;
}

}  // namespace blocks
