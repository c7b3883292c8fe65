#include "platform/random_numbers.h"

#include "pc/hardware/machine.h"

namespace platform {

double RandomNumbers::next() { return m_.random().next(); }

void RandomNumbers::seed(uint64_t seed) { m_.random().seed(seed); }

}  // namespace platform
