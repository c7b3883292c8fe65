#include "pc/dos/dos_drive_gate.h"

#include "pc/dos/dos_critical_error.h"
#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"

namespace machine {

uint16_t DosDriveGate::answer(uint8_t code, uint8_t drive, uint8_t kindBits, bool& retry) {
  uint8_t a = critical_.raise(code, drive, kindBits);
  retry = a == criterr::kRetry;
  if (a == criterr::kAbort && abort_) abort_();
  return uint16_t(doserr::kWriteProtect + code);
}

uint16_t DosDriveGate::pass(uint8_t drive, bool writing, uint8_t area) {
  // A handler that answers retry for ever would hang DOS as well; this
  // one gives up after many rounds.
  for (int round = 0; round < kRetryLimit; ++round) {
    auto fault = fs_.deviceFault(drive, writing);
    if (!fault) return 0;
    bool retry = false;
    uint16_t error = answer(*fault, drive, uint8_t((writing ? criterr::kWriting : 0) | area), retry);
    if (!retry) return error;
  }
  auto fault = fs_.deviceFault(drive, writing);
  return fault ? uint16_t(doserr::kWriteProtect + *fault) : 0;
}

uint16_t DosDriveGate::deviceError(uint8_t code) {
  // A retry answer is taken as fail: the caller has the count of what went.
  bool retry = false;
  return answer(code, 0, criterr::kCharacterDevice | criterr::kWriting, retry);
}

}  // namespace machine
