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
  if (!detail.empty()) std::fprintf(stderr, " [%.*s]", int(detail.size()), detail.data());
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace fuzz
