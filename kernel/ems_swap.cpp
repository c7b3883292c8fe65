#include "kernel/ems_swap.h"

#include <cstring>

#include "kernel/kernel_state.h"
#include "pc/calls/ems_calls.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::Machine;

namespace {

constexpr uint32_t kBlockBytes = 16384;
constexpr uint8_t kFramePage = 0;  // the image goes through physical page 0

bool mapPage(Machine& m, const KernelState& s, uint16_t logical) {
  return machine::emscall::mapPage(m, kFramePage, logical, s.emsHandle) == 0;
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

}  // namespace

uint16_t emsPagesFor(uint16_t regionParagraphs) { return uint16_t(regionParagraphs / kEmsPageParagraphs + 2); }

bool emsStoreImage(Machine& m, KernelState& s) {
  if (machine::emscall::allocatePages(m, s.emsPages, s.emsHandle) != 0) return false;
  for (uint16_t i = 0; i + 1 < s.emsPages; ++i) {
    if (!mapPage(m, s, uint16_t(i + 1))) return false;
    toFrame(m, s, i);
  }
  return true;
}

bool emsSwapIn(Machine& m, KernelState& s) {
  if (machine::emscall::saveMapping(m, s.emsHandle) != 0) return false;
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
  return machine::emscall::restoreMapping(m, s.emsHandle) == 0;
}

}  // namespace kernel
