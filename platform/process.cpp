#include "platform/process.h"

#include "platform/machine/dos_memory_map.h"
#include "platform/machine/event_source.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {
constexpr uint8_t kGetPsp = 0x62;
// The tail area holds 127 bytes after its length byte, the CR among them.
constexpr uint16_t kLongestTail = 127;
}  // namespace

void endProgram(machine::Machine& m, uint8_t exitCode) {
  machine::Registers r;
  r.setAh(0x4C);
  r.setAl(exitCode);
  m.interrupt(0x21, r);
  // Only a machine without DOS comes back here.
  throw machine::ProgramExit{exitCode};
}

std::string commandTail(machine::Machine& m) {
  machine::Registers r;
  r.setAh(kGetPsp);
  m.interrupt(0x21, r);
  const machine::Memory& mem = m.memory();
  uint8_t length = mem.read8(r.bx, machine::psp::kCommandTail);
  std::string tail;
  for (uint16_t i = 0; i < length && i < kLongestTail; ++i) {
    char c = char(mem.read8(r.bx, uint16_t(machine::psp::kCommandTail + 1 + i)));
    if (c == '\r') break;
    tail += c;
  }
  return tail;
}

}  // namespace platform
