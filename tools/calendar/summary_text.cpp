#include "tools/calendar/summary_text.h"

namespace calendar {

std::string pcTextOf(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    // One mark for a whole sequence.
    while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    out.push_back('?');
  }
  return out;
}

std::string utf8Of(std::string_view pcText) {
  std::string out;
  for (char c : pcText) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  return out;
}

}  // namespace calendar
