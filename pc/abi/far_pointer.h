#pragma once
#include <cstdint>

namespace machine {

// A segment:offset address as the vector table and DOS store it.
struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;

  uint32_t linear() const { return ((uint32_t(segment) << 4) + offset) & 0xFFFFF; }
  bool isNull() const { return offset == 0 && segment == 0; }
  friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

}  // namespace machine
