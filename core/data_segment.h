#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/data_segment_layout.h"
#include "pc/hardware/memory.h"

namespace core {

// A record of the data segment: plain bytes that name their place.
template <class T>
concept SegmentRecord = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T> && requires {
  { T::kPlace } -> std::convertible_to<Place>;
};

// The program's 64 KB data segment in the simulated memory.  Every record
// of the program logic lives here, at its fixed place
// (core/data_segment_layout.h), so that swapping the image out and in
// really moves the program's state.  A record is set to its defaults on
// first use.
class DataSegment {
 public:
  static constexpr uint32_t kSize = kDataSegmentSize;

  DataSegment(machine::Memory& memory, uint16_t segment) : memory_(memory), segment_(segment) {}

  uint16_t segment() const { return segment_; }

  template <SegmentRecord T>
  static constexpr uint16_t offsetOf() {
    constexpr PlaceSpan place = spanOf(T::kPlace);
    static_assert(sizeof(T) <= place.size, "the record has outgrown its place in the data segment layout");
    static_assert(place.offset % alignof(T) == 0, "the record's place is not aligned for it");
    return place.offset;
  }

  template <SegmentRecord T>
  T& get() {
    constexpr uint16_t off = offsetOf<T>();
    const std::type_info*& owner = owners_[size_t(T::kPlace)];
    if (owner == &typeid(T) || (owner && *owner == typeid(T)))
      return *reinterpret_cast<T*>(memory_.at(segment_, off));
    // Two records naming one place would overwrite each other's bytes.
    if (owner)
      throw std::logic_error(std::string("data segment place ") + std::string(spanOf(T::kPlace).name) +
                             " is already held by another record");
    owner = &typeid(T);
    return *new (memory_.at(segment_, off)) T{};
  }

 private:
  machine::Memory& memory_;
  uint16_t segment_;
  std::array<const std::type_info*, kPlaceCount> owners_{};
};

}  // namespace core
