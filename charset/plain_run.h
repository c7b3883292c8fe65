#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace charset {

// The run of bytes at the start of a piece of a file that need no look
// one by one: none of a few stop bytes (line ends, 0s...) and, where
// highStops, none of 80h or more.  Sixteen bytes are compared at a time,
// so a reader takes the plain ASCII between two line ends in a few steps.
class PlainRun {
 public:
  constexpr PlainRun(std::initializer_list<uint8_t> stops, bool highStops) : highStops_(highStops) {
    for (uint8_t b : stops) stops_[count_++] = b;
  }

  // How many bytes from at on, before end, are plain.
  size_t length(const uint8_t* at, const uint8_t* end) const {
    const uint8_t* const start = at;
    for (; end - at >= kStep; at += kStep) {
      Block v;
      std::memcpy(&v, at, kStep);
      Block stop = highStops_ ? Block(v >= 0x80) : Block{};
      for (int i = 0; i < count_; ++i) stop |= Block(v == stops_[size_t(i)]);
      uint64_t half[2];
      std::memcpy(half, &stop, kStep);
      if (half[0] != 0) return size_t(at - start) + firstMarked(half[0]);
      if (half[1] != 0) return size_t(at - start) + 8 + firstMarked(half[1]);
    }
    for (; at < end && !stops(*at); ++at) {
    }
    return size_t(at - start);
  }

  bool stops(uint8_t b) const {
    if (highStops_ && b >= 0x80) return true;
    for (int i = 0; i < count_; ++i)
      if (b == stops_[size_t(i)]) return true;
    return false;
  }

 private:
  static constexpr ptrdiff_t kStep = 16;
  // Sixteen bytes side by side; a comparison gives FFh where it holds.
  using Block = uint8_t __attribute__((vector_size(16)));

  // The first byte in memory order of eight whose comparison held.
  static size_t firstMarked(uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) return size_t(std::countr_zero(marks) / 8);
    return size_t(std::countl_zero(marks) / 8);
  }

  std::array<uint8_t, 6> stops_{};
  int count_ = 0;
  bool highStops_;
};

}  // namespace charset
