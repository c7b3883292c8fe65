#pragma once
#include <cstdint>

namespace machine {

class Machine;

// Hands a device error to INT 24h the way DOS does: AH the kind of error
// and the answers allowed, AL the drive, DI the error code; the critical
// error flag is set and InDOS lowered while the handler runs.
class DosCriticalError {
 public:
  explicit DosCriticalError(Machine& m) : m_(m) {}

  // The handler's answer (criterr::kIgnore .. kFail); an answer that is
  // not allowed counts as fail.
  uint8_t raise(uint8_t code, uint8_t drive, uint8_t kindBits);

 private:
  Machine& m_;
};

}  // namespace machine
