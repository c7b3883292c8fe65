#pragma once
#include <cstdint>
#include <map>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

#include "platform/machine/memory.h"

namespace core {

// The program's 64 KB data segment in the simulated memory.  Every record
// of the program logic lives here, placed once on first use, so that
// swapping the image out and in really moves the program's state.
class DataSegment {
 public:
  static constexpr uint32_t kSize = 0x10000;

  DataSegment(machine::Memory& memory, uint16_t segment) : memory_(memory), segment_(segment) {}

  uint16_t segment() const { return segment_; }
  uint32_t bytesUsed() const { return next_; }

  template <class T>
  T& get() {
    static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>,
                  "records in the data segment must be plain bytes");
    auto it = offsets_.find(typeid(T));
    if (it != offsets_.end()) return *reinterpret_cast<T*>(memory_.at(segment_, it->second));
    uint32_t off = (next_ + alignof(T) - 1) / alignof(T) * alignof(T);
    if (off + sizeof(T) > kSize) throw std::length_error("data segment full");
    next_ = off + uint32_t(sizeof(T));
    offsets_[typeid(T)] = uint16_t(off);
    return *new (memory_.at(segment_, uint16_t(off))) T{};
  }

  // Where a record stands (for tests that look at the raw bytes).
  template <class T>
  uint16_t offsetOf() {
    get<T>();
    return offsets_.at(typeid(T));
  }

 private:
  machine::Memory& memory_;
  uint16_t segment_;
  uint32_t next_ = 0x0100;  // the first bytes stay free, as a real segment's do
  std::map<std::type_index, uint16_t> offsets_;
};

}  // namespace core
