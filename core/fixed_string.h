#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace core {

// A string of at most N bytes stored in place with its length, so records
// that hold one stay plain bytes in the data segment.
template <int N>
struct FixedString {
  static_assert(N > 0 && N < 256);
  uint8_t length = 0;
  char chars[N] = {};

  FixedString() = default;
  FixedString(std::string_view s) { assign(s); }  // NOLINT: implicit by design

  void assign(std::string_view s) {
    length = uint8_t(std::min<size_t>(s.size(), N));
    if (length) std::memcpy(chars, s.data(), length);
  }
  FixedString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  std::string_view view() const { return std::string_view(chars, length); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return length == 0; }
  friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
};

}  // namespace core
