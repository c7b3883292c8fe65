#include "pc/hardware/vector_table.h"

#include "pc/hardware/memory.h"

namespace machine {

VectorTableImage VectorTableImage::take(const Memory& mem) {
  VectorTableImage img;
  mem.copyOut(0, img.vectors.data(), kVectorBytes);
  mem.copyOut(kLowStart, img.low.data(), kLowBytes);
  return img;
}

void VectorTableImage::load(Memory& mem) const {
  uint8_t kept = mem.read8(0, kKeptByte);
  mem.copyIn(0, vectors.data(), kVectorBytes);
  mem.copyIn(kLowStart, low.data(), kLowBytes);
  mem.write8(0, kKeptByte, kept);
}

}  // namespace machine
