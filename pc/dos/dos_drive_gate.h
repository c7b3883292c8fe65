#pragma once
#include <cstdint>
#include <functional>

namespace machine {

class DosCriticalError;
class DosFileSystem;

// Where a disk access meets a device error: the error goes to INT 24h, and
// the handler's answer decides.  Retry tries again; abort ends the
// process; fail (and ignore, which cannot make a refused drive work) gives
// the caller the error 19 + the code (19 write-protected, 21 not ready).
class DosDriveGate {
 public:
  static constexpr int kRetryLimit = 1000;
  static constexpr uint8_t kAreaDirectory = 0x04, kAreaData = 0x06;

  DosDriveGate(DosCriticalError& critical, DosFileSystem& fs) : critical_(critical), fs_(fs) {}
  // Ends the current process (called for the abort answer; does not return).
  void setAbort(std::function<void()> abort) { abort_ = std::move(abort); }

  // 0 to go on, else the DOS error code for the caller.
  uint16_t pass(uint8_t drive, bool writing, uint8_t area = kAreaData);
  // A character device that cannot take output (the printer).
  uint16_t deviceError(uint8_t code);

 private:
  uint16_t answer(uint8_t code, uint8_t drive, uint8_t kindBits, bool& retry);

  DosCriticalError& critical_;
  DosFileSystem& fs_;
  std::function<void()> abort_;
};

}  // namespace machine
