#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/abi/far_pointer.h"

namespace machine {

// The PC's first megabyte, addressed by segment and offset (no A20: wraps).
class Memory {
 public:
  static constexpr uint32_t kSize = 1u << 20;

  Memory();
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  static uint32_t linear(uint16_t segment, uint16_t offset) {
    return ((uint32_t(segment) << 4) + offset) & (kSize - 1);
  }

  uint8_t read8(uint16_t seg, uint16_t off) const { return bytes_[linear(seg, off)]; }
  uint16_t read16(uint16_t seg, uint16_t off) const;
  uint32_t read32(uint16_t seg, uint16_t off) const;
  FarPtr readFar(uint16_t seg, uint16_t off) const;
  void write8(uint16_t seg, uint16_t off, uint8_t v) { bytes_[linear(seg, off)] = v; }
  void write16(uint16_t seg, uint16_t off, uint16_t v);
  void write32(uint16_t seg, uint16_t off, uint32_t v);
  void writeFar(uint16_t seg, uint16_t off, FarPtr p);

  // Raw access by linear address for block copies (swapping, screen saves).
  uint8_t* at(uint32_t linearAddress) { return bytes_ + (linearAddress & (kSize - 1)); }
  const uint8_t* at(uint32_t linearAddress) const { return bytes_ + (linearAddress & (kSize - 1)); }
  uint8_t* at(uint16_t seg, uint16_t off) { return at(linear(seg, off)); }
  const uint8_t* at(uint16_t seg, uint16_t off) const { return at(linear(seg, off)); }

  // Copies with wrap-around at the top of memory.
  void copyIn(uint32_t linearAddress, const void* src, size_t n);
  void copyOut(uint32_t linearAddress, void* dst, size_t n) const;

  // A string stored as ASCIIZ at seg:off (at most maxLength bytes).
  std::string readAsciiz(uint16_t seg, uint16_t off, size_t maxLength = 128) const;
  void writeAsciiz(uint16_t seg, uint16_t off, const std::string& s);

 private:
  // Zero pages from the system, so that the parts never used take no
  // memory.
  uint8_t* bytes_;
};

}  // namespace machine
