/*
 * Manages a chain of memory blocks whose whole state lives in simulated memory; the object itself
 * holds only where the chain starts and where memory ends. Each header's size gives the place of
 * the next header, so a wrong size breaks everything after it. blocks() walks and checks the
 * chain, and the calls that return an error code refuse to work when it finds a break. Freeing
 * only marks a header; neighbours are merged later by the calls that need room. initialise() has
 * to run before the rest, since it writes the first header.
 */
#include "pc/dos/dos_memory.h"

#include <algorithm>

#include "pc/abi/dos_errors.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/hardware/memory.h"

namespace machine {

namespace {
uint8_t typeOf(const Memory& m, uint16_t h) { return m.read8(h, mcb::kType); }
uint16_t sizeOf(const Memory& m, uint16_t h) { return m.read16(h, mcb::kSize); }
uint16_t ownerOf(const Memory& m, uint16_t h) { return m.read16(h, mcb::kOwner); }
uint16_t nextOf(const Memory& m, uint16_t h) { return uint16_t(h + 1 + sizeOf(m, h)); }
}  // namespace

// The header takes one paragraph itself: from 0100h up to A000h the free block holds 9EFFh
// paragraphs.
void DosMemory::initialise(uint16_t firstMcb, uint16_t top) {
  first_ = firstMcb;
  top_ = top;
  mem_.write8(first_, mcb::kType, mcb::kLast);
  mem_.write16(first_, mcb::kOwner, mcb::kFree);
  mem_.write16(first_, mcb::kSize, uint16_t(top - firstMcb - 1));
  setName(uint16_t(first_ + 1), "");
}

std::vector<DosMemory::Block> DosMemory::blocks() const {
  std::vector<Block> out;
  uint16_t h = first_;
  // A chain longer than memory has paragraphs is a loop: broken.
  for (int guard = 0; guard < 0x10000; ++guard) {
    uint8_t t = typeOf(mem_, h);
    if (t != mcb::kMiddle && t != mcb::kLast) return {};
    out.push_back({uint16_t(h + 1), sizeOf(mem_, h), ownerOf(mem_, h)});
    if (t == mcb::kLast) return out;
    // Added in 32 bits so that a bad size cannot wrap back into memory: header 9000h with size
    // 8000h gives 11001h, which fails the test against top_, where 16 bits would give a plausible
    // 1001h.
    uint32_t next = uint32_t(h) + 1 + sizeOf(mem_, h);
    if (next >= top_) return {};
    h = uint16_t(next);
  }
  return {};
}

bool DosMemory::intact() const { return !blocks().empty(); }

bool DosMemory::isBlock(uint16_t segment) const {
  auto all = blocks();
  return std::any_of(all.begin(), all.end(), [&](const Block& b) { return b.segment == segment; });
}

void DosMemory::joinFreeNeighbours() {
  uint16_t h = first_;
  while (typeOf(mem_, h) == mcb::kMiddle) {
    uint16_t n = nextOf(mem_, h);
    if (ownerOf(mem_, h) == mcb::kFree && ownerOf(mem_, n) == mcb::kFree) {
      // The neighbour's header becomes part of the block, hence the extra 1. Its type is taken
      // over too, so the end mark survives, and h stays put so that a run of several free blocks
      // collapses into one.
      mem_.write16(h, mcb::kSize, uint16_t(sizeOf(mem_, h) + 1 + sizeOf(mem_, n)));
      mem_.write8(h, mcb::kType, typeOf(mem_, n));
      continue;
    }
    h = n;
  }
}

// Cuts the block at header mcb to keep paragraphs; the rest becomes a free
// block of its own (possibly of size 0, as DOS allows).
void DosMemory::split(uint16_t h, uint16_t keep) {
  uint16_t size = sizeOf(mem_, h);
  if (keep >= size) return;
  uint16_t rest = uint16_t(h + 1 + keep);
  // Copied before h is marked as a middle block below, or the end mark of the chain would be lost.
  // For h = 0100h, size 20h and keep 10h, the new header is at 0111h with size 0Fh, and the next
  // header is still found at 0121h.
  mem_.write8(rest, mcb::kType, typeOf(mem_, h));
  mem_.write16(rest, mcb::kOwner, mcb::kFree);
  mem_.write16(rest, mcb::kSize, uint16_t(size - keep - 1));
  setName(uint16_t(rest + 1), "");
  mem_.write8(h, mcb::kType, mcb::kMiddle);
  mem_.write16(h, mcb::kSize, keep);
}

DosMemory::Result DosMemory::allocate(uint16_t paragraphs, uint16_t owner) {
  if (!intact()) return {doserr::kArenaTrashed};
  joinFreeNeighbours();
  uint16_t largest = 0;
  // The loop works on a copy of the chain, which is no longer valid once split() has run; the
  // return straight after keeps that harmless.
  for (const Block& b : blocks()) {
    if (b.owner != mcb::kFree) continue;
    if (b.paragraphs >= paragraphs) {
      uint16_t h = uint16_t(b.segment - 1);
      // An exact fit or one paragraph over takes the whole block.
      if (b.paragraphs > paragraphs) split(h, paragraphs);
      mem_.write16(h, mcb::kOwner, owner);
      setName(b.segment, "");
      return {0, b.segment, 0};
    }
    largest = std::max(largest, b.paragraphs);
  }
  return {doserr::kNotEnoughMemory, 0, largest};
}

// Takes only the exact first segment of a block, not an address inside it. Freeing a block that is
// already free succeeds.
uint16_t DosMemory::free(uint16_t segment) {
  if (!intact()) return doserr::kArenaTrashed;
  if (!isBlock(segment)) return doserr::kInvalidBlock;
  mem_.write16(uint16_t(segment - 1), mcb::kOwner, mcb::kFree);
  return 0;
}

DosMemory::Result DosMemory::resize(uint16_t segment, uint16_t paragraphs) {
  if (!intact()) return {doserr::kArenaTrashed};
  if (!isBlock(segment)) return {doserr::kInvalidBlock};
  joinFreeNeighbours();
  uint16_t h = uint16_t(segment - 1);
  uint16_t size = sizeOf(mem_, h);
  if (paragraphs <= size) {
    split(h, paragraphs);
    // The piece cut off may lie just before another free block.
    joinFreeNeighbours();
    return {0, segment, 0};
  }
  // Free blocks were joined above, so looking at one following block is enough to know all the
  // room there is.
  uint32_t available = size;
  if (typeOf(mem_, h) == mcb::kMiddle) {
    uint16_t n = nextOf(mem_, h);
    if (ownerOf(mem_, n) == mcb::kFree) available += 1u + sizeOf(mem_, n);
  }
  if (paragraphs > available) return {doserr::kNotEnoughMemory, 0, uint16_t(available)};
  // Swallow the free neighbour, then give back what is not wanted.
  uint16_t n = nextOf(mem_, h);
  // Reached only when more than the old size was asked for and fits, so n is a free block. With
  // size 10h and a neighbour of 20h, 31h are available; asking for 20h leaves a free block of 10h.
  mem_.write8(h, mcb::kType, typeOf(mem_, n));
  mem_.write16(h, mcb::kSize, uint16_t(available));
  split(h, paragraphs);
  return {0, segment, 0};
}

void DosMemory::freeOwnedBy(uint16_t psp) {
  // Only owners change in this loop, so the copied list stays right; joining has to wait until it
  // is done.
  for (const Block& b : blocks())
    if (b.owner == psp) mem_.write16(uint16_t(b.segment - 1), mcb::kOwner, mcb::kFree);
  joinFreeNeighbours();
}

void DosMemory::setOwner(uint16_t segment, uint16_t owner) {
  mem_.write16(uint16_t(segment - 1), mcb::kOwner, owner);
}

// Reading stops at the terminator, so a short name is never read beyond its end; a name of 8
// characters is stored without a zero.
void DosMemory::setName(uint16_t segment, const char* name) {
  bool ended = false;
  for (uint16_t i = 0; i < 8; ++i) {
    if (!ended && name[i] == 0) ended = true;
    mem_.write8(uint16_t(segment - 1), uint16_t(mcb::kName + i), ended ? 0 : uint8_t(name[i]));
  }
}

DosMemory::Result DosMemory::largestFree() {
  if (!intact()) return {doserr::kArenaTrashed};
  joinFreeNeighbours();
  Result best;
  // Testing the segment as well lets a free block of size 0 be reported. Of equal blocks the first
  // wins, and with none free the result is all zero without an error.
  for (const Block& b : blocks())
    if (b.owner == mcb::kFree && (best.segment == 0 || b.paragraphs > best.largest))
      best = {0, b.segment, b.paragraphs};
  return best;
}

}  // namespace machine
