#pragma once
#include "pc/abi/far_pointer.h"

namespace kernel {

// Where the kernel's handlers stand, as the vector table names them.
struct HandlerAddresses {
  // Hooks of the sleeping kernel (in the machine's table while it sleeps).
  machine::FarPtr keyboard;   // INT 9
  machine::FarPtr timer;      // INT 8
  machine::FarPtr dosIdle;    // INT 28h
  machine::FarPtr biosDisk;   // INT 13h
  machine::FarPtr diskRead;   // INT 25h
  machine::FarPtr diskWrite;  // INT 26h
  machine::FarPtr dosCall;    // INT 21h
  // Handlers of the awake program's own table.
  machine::FarPtr dosFilter;      // INT 21h
  machine::FarPtr criticalError;  // INT 24h
  machine::FarPtr breakKey;       // INT 1Bh
  // The program logic's entries.
  machine::FarPtr kernelCall;
  machine::FarPtr armAlarm;
  machine::FarPtr disarmAlarm;
};

}  // namespace kernel
