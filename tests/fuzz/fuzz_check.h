#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A broken rule: say which and what input showed it, then stop so that
// libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* target, const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "%s: %s", target, what);
  if (!detail.empty()) {
    // Bytes outside printable ASCII as \xNN, so that a NUL does not cut it short.
    std::fprintf(stderr, " [");
    for (unsigned char c : detail)
      if (c >= 0x20 && c < 0x7F) std::fputc(c, stderr);
      else std::fprintf(stderr, "\\x%02X", c);
    std::fprintf(stderr, "]");
  }
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace fuzz
