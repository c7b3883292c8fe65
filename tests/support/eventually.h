#pragma once
#include <unistd.h>

#include <functional>

namespace testing_support {

// Polls every 10 ms, up to 10 s, for something another process does
// (a program the test started has run, has ended): true once it holds.
inline bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    usleep(10000);
  }
  return done();
}

}  // namespace testing_support
