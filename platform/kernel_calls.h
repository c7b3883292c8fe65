#pragma once
#include <cstdint>

#include "pc/abi/far_pointer.h"

namespace machine { class Machine; }

namespace platform {

// The far call into one of the resident kernel's entries: DS and ES name
// the program's data segment, BX the offset of the argument in it.
class KernelCalls {
 public:
  explicit KernelCalls(machine::Machine& m) : m_(m) {}
  void call(machine::FarPtr entry, uint16_t dataSegment, uint16_t argumentOffset);

 private:
  machine::Machine& m_;
};

}  // namespace platform
