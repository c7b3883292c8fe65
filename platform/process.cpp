#include "platform/process.h"

#include "platform/machine/event_source.h"
#include "platform/machine/machine.h"

namespace platform {

void endProgram(machine::Machine& m, uint8_t exitCode) {
  machine::Registers r;
  r.setAh(0x4C);
  r.setAl(exitCode);
  m.interrupt(0x21, r);
  // Only a machine without DOS comes back here.
  throw machine::ProgramExit{exitCode};
}

}  // namespace platform
