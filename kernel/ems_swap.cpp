#include "kernel/ems_swap.h"

#include <cstring>

#include "kernel/kernel_state.h"
#include "kernel/machine_calls.h"
#include "platform/machine/machine.h"

namespace kernel {

using machine::Machine;
using machine::Registers;

namespace {

constexpr uint8_t kAllocatePages = 0x43;
constexpr uint8_t kMapPage = 0x44;
constexpr uint8_t kSaveMapping = 0x47;
constexpr uint8_t kRestoreMapping = 0x48;
constexpr uint32_t kBlockBytes = 16384;

bool call(Machine& m, uint8_t function, Registers r) {
  r.setAh(function);
  return emsCall(m, r).ah() == 0;
}

bool mapPage(Machine& m, const KernelState& s, uint16_t logical) {
  Registers r;
  r.setAl(0);  // physical page 0
  r.bx = logical;
  r.dx = s.emsHandle;
  return call(m, kMapPage, r);
}

uint32_t blockAddress(const KernelState& s, uint16_t i) {
  return machine::Memory::linear(uint16_t(s.regionStart + i * kEmsPageParagraphs), 0);
}

void toFrame(Machine& m, const KernelState& s, uint16_t block) {
  std::memcpy(m.memory().at(machine::Memory::linear(s.emsFrame, 0)), m.memory().at(blockAddress(s, block)),
              kBlockBytes);
}

void fromFrame(Machine& m, const KernelState& s, uint16_t block) {
  std::memcpy(m.memory().at(blockAddress(s, block)), m.memory().at(machine::Memory::linear(s.emsFrame, 0)),
              kBlockBytes);
}

bool mappingCall(Machine& m, const KernelState& s, uint8_t function) {
  Registers r;
  r.dx = s.emsHandle;
  return call(m, function, r);
}

}  // namespace

uint16_t emsPagesFor(uint16_t regionParagraphs) { return uint16_t(regionParagraphs / kEmsPageParagraphs + 2); }

bool emsStoreImage(Machine& m, KernelState& s) {
  Registers r;
  r.setAh(kAllocatePages);
  r.bx = s.emsPages;
  Registers answer = emsCall(m, r);
  if (answer.ah() != 0) return false;
  s.emsHandle = answer.dx;
  for (uint16_t i = 0; i + 1 < s.emsPages; ++i) {
    if (!mapPage(m, s, uint16_t(i + 1))) return false;
    toFrame(m, s, i);
  }
  return true;
}

bool emsSwapIn(Machine& m, KernelState& s) {
  if (!mappingCall(m, s, kSaveMapping)) return false;
  for (uint16_t i = 0; i + 1 < s.emsPages; ++i) {
    if (!mapPage(m, s, i)) return false;
    toFrame(m, s, i);
    if (!mapPage(m, s, uint16_t(i + 1))) return false;
    fromFrame(m, s, i);
  }
  return true;
}

bool emsSwapOut(Machine& m, KernelState& s) {
  for (int i = s.emsPages - 2; i >= 0; --i) {
    if (!mapPage(m, s, uint16_t(i + 1))) return false;
    toFrame(m, s, uint16_t(i));
    if (!mapPage(m, s, uint16_t(i))) return false;
    fromFrame(m, s, uint16_t(i));
  }
  return mappingCall(m, s, kRestoreMapping);
}

}  // namespace kernel
