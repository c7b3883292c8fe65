#include "kernel/swapping.h"

#include <stdexcept>
#include <string_view>

#include "kernel/disk_swap.h"
#include "kernel/ems_swap.h"
#include "kernel/kernel_state.h"
#include "kernel/machine_calls.h"
#include "kernel/memory_layout.h"
#include "pc/calls/bios_calls.h"
#include "pc/calls/dos_calls.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::Machine;

namespace {

constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kTextMode = 3;
constexpr uint8_t kMessageRow = 23;
constexpr std::string_view kSwapErrorLine = "Error during swap with expanded memory or disk file.\r\n";
constexpr std::string_view kTerminateLine = "Attempting to terminate process.\a\r\n";

void teletype(Machine& m, std::string_view text) {
  for (char c : text) machine::bios::teletype(m, uint8_t(c));
}

}  // namespace

void setUpSwap(Machine& m, KernelState& s, machine::FarPtr criticalErrorHandler) {
  if (s.swapMedium == SwapMedium::Disk) {
    s.residentParagraphs = MemoryLayout::kResidentParagraphsDisk;
    s.regionStart = uint16_t(s.ownPsp + s.residentParagraphs);
    s.regionParagraphs = uint16_t(s.fullParagraphs - s.residentParagraphs);
    s.diskPieces = diskPiecesFor(s.regionParagraphs);
    s.diskRemainder = diskRemainderFor(s.regionParagraphs);
    machine::FarPtr before = m.vector(kCriticalErrorVector);
    m.setVector(kCriticalErrorVector, criticalErrorHandler);
    bool stored = diskStoreImage(m, s);
    m.setVector(kCriticalErrorVector, before);
    if (!stored) fatalSwapError(m, s, SwapMoment::StartUp);
    return;
  }
  if (!s.noEms && s.emsFrame != 0) {
    uint16_t resident = MemoryLayout::kResidentParagraphsEms;
    uint16_t region = uint16_t(s.fullParagraphs - resident);
    uint16_t pages = emsPagesFor(region);
    if (s.emsFreePages >= pages) {
      s.swapMedium = SwapMedium::Ems;
      s.residentParagraphs = resident;
      s.regionStart = uint16_t(s.ownPsp + resident);
      s.regionParagraphs = region;
      s.emsPages = pages;
      if (!emsStoreImage(m, s)) fatalSwapError(m, s, SwapMoment::StartUp);
      return;
    }
  }
  // Nothing swapped: the whole program stays resident.
  s.swapMedium = SwapMedium::None;
  s.residentParagraphs = s.fullParagraphs;
  s.regionStart = 0;
  s.regionParagraphs = 0;
}

bool swapIn(Machine& m, KernelState& s) {
  bool ok = true;
  if (s.swapMedium == SwapMedium::Ems) ok = emsSwapIn(m, s);
  if (s.swapMedium == SwapMedium::Disk) {
    DiskSwap done = diskSwapIn(m, s);
    if (done == DiskSwap::NothingChanged) return false;
    ok = done == DiskSwap::Done;
  }
  if (!ok) fatalSwapError(m, s, SwapMoment::PopUpOrDown);
  return true;
}

void swapOut(Machine& m, KernelState& s) {
  bool ok = true;
  if (s.swapMedium == SwapMedium::Ems) ok = emsSwapOut(m, s);
  if (s.swapMedium == SwapMedium::Disk) ok = diskSwapOut(m, s);
  if (!ok) fatalSwapError(m, s, SwapMoment::PopUpOrDown);
}

void fatalSwapError(Machine& m, KernelState& s, SwapMoment when) {
  s.swapFailed = 1;
  // The exchange ran with the timer and keyboard masked; whoever runs next
  // needs them.
  if (when == SwapMoment::PopUpOrDown) restorePicMask(m, s.savedPicMask);

  machine::bios::setVideoMode(m, kTextMode);
  machine::bios::setCursorPosition(m, 0, kMessageRow, 0);
  teletype(m, kSwapErrorLine);
  teletype(m, kTerminateLine);

  // The kernel's hooks and the awake program's filter leave the table in
  // either case: whatever runs after the end must reach DOS itself.
  bool enabled = m.interruptsEnabled();
  m.cli();
  s.startVectors.load(m.memory());
  if (enabled) m.sti();
  s.phase = KernelPhase::NotInstalled;
  s.installed = 0;
  if (s.dosBusy == 0) {
    uint16_t environment = m.memory().read16(s.ownPsp, machine::psp::kEnvironment);
    machine::dos::freeMemory(m, environment);
    machine::dos::freeMemory(m, s.ownPsp);
    if (when == SwapMoment::PopUpOrDown) machine::dos::setPsp(m, s.interruptedPsp);
    machine::dos::endProcess(m, 0);
  } else {
    // DOS cannot be called: the terminate instruction at the start of the
    // program's PSP ends whichever process is current.
    machine::dos::terminate(m);
  }
  throw std::logic_error("a process outlived its end");
}

}  // namespace kernel
