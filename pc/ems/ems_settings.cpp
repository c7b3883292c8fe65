/*
 * Reads the board's size through a caller-supplied lookup and keeps the default when the value
 * fails a check.
 */
#include "pc/ems/ems_settings.h"

#include <cstdlib>

namespace machine {

namespace {
constexpr long kMostPages = 2048;  // 32 MB, as far as LIM 3.2 goes
}

EmsSettings EmsSettings::fromEnvironment(const Lookup& getenv) {
  EmsSettings s;
  if (const char* v = getenv("VELDRIX_EMS_PAGES")) {
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // An empty value leaves end at v and "64k" stops at the k, so both are ignored; 0 is accepted.
    if (end != v && *end == 0 && n >= 0 && n <= kMostPages) s.pages = uint16_t(n);
  }
  return s;
}

}  // namespace machine
