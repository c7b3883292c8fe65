#include "platform/platform.h"

#include "pc/hardware/machine.h"

namespace platform {

Platform::Platform(machine::Machine& m)
    : keyboard(m), screen(m), speaker(m), clock(m), files(m), printer(m), notifier(m), process(m), kernel(m),
      random(m), machine_(m) {}

machine::Memory& Platform::memory() { return machine_.memory(); }

}  // namespace platform
