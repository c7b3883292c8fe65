/*
 * Passes the error to the INT 24h handler in registers and DOS flags, then reduces its AL to an
 * answer the callers can act on.
 */
#include "pc/dos/dos_critical_error.h"

#include "pc/abi/dos_errors.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/hardware/machine.h"

namespace machine {

uint8_t DosCriticalError::raise(uint8_t code, uint8_t drive, uint8_t kindBits) {
  Memory& mem = m_.memory();
  constexpr uint8_t kAllowed = criterr::kFailAllowed | criterr::kRetryAllowed | criterr::kIgnoreAllowed;
  Registers r;
  r.setAh(uint8_t(kindBits | kAllowed));
  r.setAl(drive);
  r.di = code;
  uint8_t inDos = mem.read8(dosmap::kDataSegment, dosmap::kInDos);
  mem.write8(dosmap::kDataSegment, dosmap::kCriticalErrorFlag, 1);
  // A count of 0 stays 0, as lowering it would wrap to 255.
  if (inDos > 0) mem.write8(dosmap::kDataSegment, dosmap::kInDos, uint8_t(inDos - 1));
  m_.interrupt(0x24, r);
  // The count read before the call goes back, whatever the handler left there.
  mem.write8(dosmap::kDataSegment, dosmap::kInDos, inDos);
  mem.write8(dosmap::kDataSegment, dosmap::kCriticalErrorFlag, 0);
  uint8_t answer = r.al();
  return answer <= criterr::kFail ? answer : criterr::kFail;
}

}  // namespace machine
