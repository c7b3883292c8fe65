#include "pc/hardware/random.h"

namespace machine {

double Random::next() {
  // xorshift64*: good enough for a drifting message, and repeatable.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  return double(r >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace machine
