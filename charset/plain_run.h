#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace charset {

// The run of bytes at the start of a piece of a file that need no look
// one by one: none of a few stop bytes (line ends, 0s...) and, where
// highStops, none of 80h or more.  Sixteen bytes are compared at a time,
// so a reader takes the plain ASCII between two line ends in a few steps.
template <bool highStops, uint8_t... stopBytes>
struct PlainRun {
  // How many bytes from at on, before end, are plain.
  static size_t length(const uint8_t* at, const uint8_t* end) {
    const uint8_t* const start = at;
    for (; end - at >= kStep; at += kStep) {
      Block v;
      std::memcpy(&v, at, kStep);
      Block stop = (Block(v == stopBytes) | ...);
      if constexpr (highStops) stop |= Block(v >= 0x80);
      uint64_t half[2];
      std::memcpy(half, &stop, kStep);
      if (half[0] != 0) return size_t(at - start) + firstMarked(half[0]);
      if (half[1] != 0) return size_t(at - start) + 8 + firstMarked(half[1]);
    }
    for (; at < end && !stops(*at); ++at) {
    }
    return size_t(at - start);
  }

  static bool stops(uint8_t b) { return (highStops && b >= 0x80) || ((b == stopBytes) || ...); }

 private:
  static constexpr ptrdiff_t kStep = 16;
  // Sixteen bytes side by side; a comparison gives FFh where it holds.
  using Block = uint8_t __attribute__((vector_size(16)));

  // The first byte in memory order of eight whose comparison held.
  static size_t firstMarked(uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) return size_t(std::countr_zero(marks) / 8);
    return size_t(std::countl_zero(marks) / 8);
  }
};

}  // namespace charset
