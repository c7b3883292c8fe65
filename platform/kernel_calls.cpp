#include "platform/kernel_calls.h"

#include "pc/hardware/machine.h"

namespace platform {

void KernelCalls::call(machine::FarPtr entry, uint16_t dataSegment, uint16_t argumentOffset) {
  machine::Registers r;
  r.ds = dataSegment;
  r.es = dataSegment;
  r.bx = argumentOffset;
  m_.callFar(entry, r);
}

}  // namespace platform
