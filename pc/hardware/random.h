#pragma once
#include <cstdint>

namespace machine {

// A pseudo-random source r with 0 <= r < 1; seedable so tests repeat.
class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed ? seed : 1) {}
  double next();
  void seed(uint64_t s) { state_ = s ? s : 1; }

 private:
  uint64_t state_;
};

}  // namespace machine
