#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace platform {

// Pseudo-random numbers r with 0 <= r < 1, from the machine's generator.
class RandomNumbers {
 public:
  explicit RandomNumbers(machine::Machine& m) : m_(m) {}
  double next();
  void seed(uint64_t seed);

 private:
  machine::Machine& m_;
};

}  // namespace platform
