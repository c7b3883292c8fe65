#include "platform/process.h"

#include "pc/calls/dos_calls.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/hardware/event_source.h"
#include "pc/hardware/machine.h"

namespace platform {

namespace {
constexpr int kLongestEnvironment = 0x8000;
// The tail area holds 127 bytes after its length byte, the CR among them.
constexpr uint16_t kLongestTail = 127;
}  // namespace

void Process::end(uint8_t exitCode) {
  machine::dos::endProcess(m_, exitCode);
  // Only a machine without DOS comes back here.
  throw machine::ProgramExit{exitCode};
}

std::string Process::programPath() const {
  // An empty string ends the variables, then the word 1, then the path.
  const machine::Memory& mem = m_.memory();
  const uint16_t env = mem.read16(machine::dos::getPsp(m_), machine::psp::kEnvironment);
  int at = 0;
  while (at < kLongestEnvironment && (mem.read8(env, uint16_t(at)) || mem.read8(env, uint16_t(at + 1)))) ++at;
  at += 2;
  if (at >= kLongestEnvironment || mem.read16(env, uint16_t(at)) == 0) return "";
  at += 2;
  std::string path;
  for (uint8_t c; at < kLongestEnvironment && (c = mem.read8(env, uint16_t(at))) != 0; ++at) path.push_back(char(c));
  return path;
}

std::string Process::environmentVariable(std::string_view name) const {
  const machine::Memory& mem = m_.memory();
  const uint16_t env = mem.read16(machine::dos::getPsp(m_), machine::psp::kEnvironment);
  const std::string wanted = std::string(name) + "=";
  // NAME=value strings, each ended by a zero byte, until an empty one.
  for (int at = 0; at < kLongestEnvironment && mem.read8(env, uint16_t(at)) != 0;) {
    const std::string entry = mem.readAsciiz(env, uint16_t(at), size_t(kLongestEnvironment - at));
    at += int(entry.size()) + 1;
    if (entry.compare(0, wanted.size(), wanted) == 0) return entry.substr(wanted.size());
  }
  return "";
}

std::string Process::commandTail() const {
  const machine::Memory& mem = m_.memory();
  const uint16_t psp = machine::dos::getPsp(m_);
  uint8_t length = mem.read8(psp, machine::psp::kCommandTail);
  std::string tail;
  for (uint16_t i = 0; i < length && i < kLongestTail; ++i) {
    char c = char(mem.read8(psp, uint16_t(machine::psp::kCommandTail + 1 + i)));
    if (c == '\r') break;
    tail += c;
  }
  return tail;
}

}  // namespace platform
