/*
 * Backs the first megabyte with one anonymous mapping and builds wider accesses out of single
 * bytes. Words are little-endian and their offsets wrap inside the 64 KB segment, whereas block
 * copies take linear addresses and wrap at the end of the megabyte.
 */
#include "pc/hardware/memory.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace machine {

Memory::Memory() {
  void* p = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, not as a null pointer.
  if (p == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<uint8_t*>(p);
}

Memory::~Memory() { ::munmap(bytes_, kSize); }

uint16_t Memory::read16(uint16_t seg, uint16_t off) const {
  // The cast wraps the offset: a word at FFFFh takes its high byte from offset 0 of the same
  // segment.
  return uint16_t(read8(seg, off) | (read8(seg, uint16_t(off + 1)) << 8));
}

uint32_t Memory::read32(uint16_t seg, uint16_t off) const {
  return read16(seg, off) | (uint32_t(read16(seg, uint16_t(off + 2))) << 16);
}

FarPtr Memory::readFar(uint16_t seg, uint16_t off) const {
  return FarPtr{read16(seg, off), read16(seg, uint16_t(off + 2))};
}

void Memory::write16(uint16_t seg, uint16_t off, uint16_t v) {
  write8(seg, off, v & 0xFF);
  write8(seg, uint16_t(off + 1), v >> 8);
}

void Memory::write32(uint16_t seg, uint16_t off, uint32_t v) {
  write16(seg, off, v & 0xFFFF);
  write16(seg, uint16_t(off + 2), v >> 16);
}

void Memory::writeFar(uint16_t seg, uint16_t off, FarPtr p) {
  write16(seg, off, p.offset);
  write16(seg, uint16_t(off + 2), p.segment);
}

void Memory::copyIn(uint32_t a, const void* src, size_t n) {
  const auto* s = static_cast<const uint8_t*>(src);
  for (size_t done = 0; done < n;) {
    // Masking works because kSize is a power of two. For a = FFFFEh and n = 4, the first pass
    // copies 2 bytes and the second copies 2 more at address 0.
    uint32_t pos = (a + done) & (kSize - 1);
    size_t chunk = std::min<size_t>(n - done, kSize - pos);
    std::memcpy(bytes_ + pos, s + done, chunk);
    done += chunk;
  }
}

void Memory::copyOut(uint32_t a, void* dst, size_t n) const {
  auto* d = static_cast<uint8_t*>(dst);
  for (size_t done = 0; done < n;) {
    uint32_t pos = (a + done) & (kSize - 1);
    size_t chunk = std::min<size_t>(n - done, kSize - pos);
    std::memcpy(d + done, bytes_ + pos, chunk);
    done += chunk;
  }
}

// Without a zero byte the result ends after maxLength characters.
std::string Memory::readAsciiz(uint16_t seg, uint16_t off, size_t maxLength) const {
  std::string s;
  for (size_t i = 0; i < maxLength; ++i) {
    uint8_t c = read8(seg, uint16_t(off + i));
    if (c == 0) break;
    s.push_back(char(c));
  }
  return s;
}

// Fills s.size() + 1 bytes, terminator included; the caller must have that much room.
void Memory::writeAsciiz(uint16_t seg, uint16_t off, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) write8(seg, uint16_t(off + i), uint8_t(s[i]));
  write8(seg, uint16_t(off + s.size()), 0);
}

}  // namespace machine
