#pragma once
#include <array>
#include <cstdint>

namespace machine {

class Memory;

// A copy of the interrupt vectors 00h-FEh (0000:0000-03FB) and of the low
// memory bytes 0000:0501-0521, as taken and loaded back whole.
struct VectorTableImage {
  static constexpr uint16_t kVectorBytes = 0x03FC;
  static constexpr uint16_t kLowStart = 0x0501;
  static constexpr uint16_t kLowBytes = 0x21;
  static constexpr uint16_t kKeptByte = 0x0504;  // stays as it is when loaded back

  std::array<uint8_t, kVectorBytes> vectors{};
  std::array<uint8_t, kLowBytes> low{};

  static VectorTableImage take(const Memory& mem);
  // Loads the image back; the byte at 0000:0504 keeps its current value.
  void load(Memory& mem) const;
  friend bool operator==(const VectorTableImage&, const VectorTableImage&) = default;
};

}  // namespace machine
