#pragma once
#include <cstdint>
#include <vector>

namespace machine {

class Memory;

// The chain of memory control blocks in the simulated memory, worked the
// way DOS works it: first fit, free neighbours joined as the chain is
// walked, every block preceded by its 16-byte header.
class DosMemory {
 public:
  struct Result {
    uint16_t error = 0;    // DOS error code, 0 on success
    uint16_t segment = 0;  // the block (allocate)
    uint16_t largest = 0;  // on error 8: the most that would fit
  };
  struct Block {
    uint16_t segment = 0;  // first paragraph after the header
    uint16_t paragraphs = 0;
    uint16_t owner = 0;
  };

  explicit DosMemory(Memory& mem) : mem_(mem) {}

  // One free block from the header at firstMcb up to top (exclusive).
  void initialise(uint16_t firstMcb, uint16_t top);

  Result allocate(uint16_t paragraphs, uint16_t owner);
  uint16_t free(uint16_t segment);
  Result resize(uint16_t segment, uint16_t paragraphs);
  // Frees every block the process owns (its end).
  void freeOwnedBy(uint16_t psp);
  void setOwner(uint16_t segment, uint16_t owner);
  // The owner's program name in the header (8 bytes, zero-filled when shorter).
  void setName(uint16_t segment, const char* name);
  Result largestFree();

  // The chain as it stands, empty when it is broken.
  std::vector<Block> blocks() const;
  bool intact() const;

 private:
  bool isBlock(uint16_t segment) const;
  void joinFreeNeighbours();
  void split(uint16_t mcb, uint16_t keep);

  Memory& mem_;
  uint16_t first_ = 0;
  uint16_t top_ = 0;
};

}  // namespace machine
