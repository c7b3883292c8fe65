#include "core/line_scan.h"

#include <cstring>

namespace core {

namespace {

constexpr char kDelimiters[] = " .,/<>?;:'[{]}\\|=+-_)(*&^%$#@!`~\"";
static_assert(sizeof kDelimiters - 1 == 33);

}  // namespace

int lastNonBlank(std::string_view text, int skip, char fill) {
  int len = int(text.size());
  if (len == 0 || skip - 1 > len) return 0;
  for (int col = len - (skip > 1 ? skip - 1 : 0); col >= 1; --col)
    if (text[col - 1] != fill) return col;
  return 0;
}

int firstNonBlank(std::string_view text, int start, char fill) {
  int len = int(text.size());
  if (len == 0 || start - 1 > len || start < 1) return 0;
  for (int col = start; col <= len; ++col)
    if (text[col - 1] != fill) return col - start + 1;
  return 0;
}

bool isWordDelimiter(uint8_t c) { return c != 0 && std::memchr(kDelimiters, c, sizeof kDelimiters - 1) != nullptr; }

}  // namespace core
