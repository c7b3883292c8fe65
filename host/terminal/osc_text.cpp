#include "host/terminal/osc_text.h"

#include <cstdint>

namespace host::terminal {

std::string oscText(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t b = uint8_t(s[i]);
    if (b < 0x20 || b == 0x7F) continue;
    if (b == 0xC2 && i + 1 < s.size() && uint8_t(s[i + 1]) >= 0x80 && uint8_t(s[i + 1]) <= 0x9F) {
      ++i;
      continue;
    }
    out += char(b);
  }
  return out;
}

}  // namespace host::terminal
