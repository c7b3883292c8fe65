#include "kernel/kernel_start.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/kernel_state.h"
#include "kernel/memory_layout.h"
#include "kernel/swapping.h"
#include "pc/calls/dos_calls.h"
#include "pc/calls/ems_calls.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/vector_table.h"

namespace kernel {

using machine::Machine;

namespace {

constexpr uint8_t kLowestEmsVersion = 0x30;  // BCD 3.0
constexpr uint8_t kDeviceReady = 0xFF;
constexpr uint16_t kResidentKernelParagraphs = MemoryLayout::kResidentParagraphsEms - MemoryLayout::kPspParagraphs;
// The start-up code's own texts, in the kernel's rest.
constexpr uint16_t kOldDosMessageOffset = 0x0000;
constexpr uint16_t kEmsDeviceOffset = 0x0040;
constexpr char kEmsDevice[] = "EMMXXXX0";

uint16_t restSegment(const MemoryLayout& layout) {
  return uint16_t(layout.kernelSegment() + kResidentKernelParagraphs);
}

void endForOldDos(Machine& m, const MemoryLayout& layout) {
  machine::dos::printString(m, machine::FarPtr{kOldDosMessageOffset, restSegment(layout)});
  machine::dos::endProcess(m, 0);
}

// EMMXXXX0 answers as a ready device when a manager is loaded.
bool emsDriverPresent(Machine& m, const MemoryLayout& layout) {
  uint16_t handle = 0;
  if (machine::dos::openFile(m, machine::FarPtr{kEmsDeviceOffset, restSegment(layout)}, machine::dos::kReadAccess,
                             handle))
    return false;
  uint8_t status = 0;
  bool ready = machine::dos::inputStatus(m, handle, status) == 0 && status == kDeviceReady;
  bool closed = machine::dos::closeFile(m, handle) == 0;
  return ready && closed;
}

void findExpandedMemory(Machine& m, KernelState& s, const MemoryLayout& layout) {
  s.emsFrame = 0;
  s.emsFreePages = 0;
  if (!emsDriverPresent(m, layout)) return;
  // A manager that is there but fails a question is a swap error.
  auto check = [&](uint8_t status) {
    if (status != 0) fatalSwapError(m, s, SwapMoment::StartUp);
  };
  check(machine::emscall::status(m));
  uint8_t version = 0;
  check(machine::emscall::version(m, version));
  if (version < kLowestEmsVersion) return;
  uint16_t frame = 0;
  check(machine::emscall::pageFrame(m, frame));
  uint16_t freePages = 0;
  check(machine::emscall::unallocatedPages(m, freePages));
  s.emsFreePages = freePages;
  s.emsFrame = frame;
}

void fillCode(Machine& m, const MemoryLayout& layout) {
  uint32_t at = machine::Memory::linear(layout.codeSegment(), 0);
  uint32_t bytes = uint32_t(layout.codeParagraphs) * 16;
  constexpr uint32_t n = sizeof kCodePattern - 1;
  // The pattern a copy at a time (a byte at a time cost a tenth of the
  // start's instructions), split where the address wraps at 1 MB.
  constexpr uint32_t top = machine::Memory::kSize;
  uint32_t phase = 0;
  for (uint32_t done = 0; done < bytes;) {
    const uint32_t linear = (at + done) & (top - 1);
    const uint32_t length = std::min({n - phase, bytes - done, top - linear});
    std::memcpy(m.memory().at(linear), kCodePattern + phase, length);
    done += length;
    phase = (phase + length) % n;
  }
}

}  // namespace

void startUp(Machine& m, KernelState& s, const MemoryLayout& layout) {
  machine::Memory& mem = m.memory();
  // A bell after the text, and no line end.
  const std::string oldDosMessage = std::string(kOldDosText) + "\a$";
  std::memcpy(mem.at(restSegment(layout), kOldDosMessageOffset), oldDosMessage.c_str(), oldDosMessage.size() + 1);
  std::memcpy(mem.at(restSegment(layout), kEmsDeviceOffset), kEmsDevice, sizeof kEmsDevice);

  s.dosMajor = machine::dos::majorVersion(m);
  if (s.dosMajor < kLowestDosMajor) endForOldDos(m, layout);

  s.startVectors = machine::VectorTableImage::take(mem);
  findExpandedMemory(m, s, layout);

  std::memcpy(mem.at(layout.pspCopySegment(), 0), mem.at(layout.psp, 0), MemoryLayout::kPspParagraphs * 16);
  fillCode(m, layout);
}

}  // namespace kernel
