#include "platform/platform.h"

#include "platform/machine/machine.h"

namespace platform {

Platform::Platform(machine::Machine& m)
    : machine_(m), keyboard(m), screen(m), speaker(m), clock(m), files(m), printer(m), process(m), kernel(m) {}

machine::Memory& Platform::memory() { return machine_.memory(); }

}  // namespace platform
