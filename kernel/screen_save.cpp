#include "kernel/screen_save.h"

#include "kernel/kernel_state.h"
#include "pc/calls/bios_calls.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"
#include "pc/abi/video_memory.h"

namespace kernel {

namespace bda = machine::bda;
using machine::Machine;

namespace {

constexpr uint16_t kTextScreenWords = 2000;  // 80 x 25 cells
constexpr uint8_t kLastColourTextMode = 3;
constexpr uint8_t kMonochromeTextMode = 7;
constexpr uint16_t kCrtStatusFromBase = 6;

uint32_t wordsToCopy(const KernelState& s) {
  bool text = s.videoMode <= kLastColourTextMode || s.videoMode == kMonochromeTextMode;
  return (s.screenWords == kTextScreenWords || text) ? kTextScreenWords : s.screenWords;
}

bool waitsForRetrace(const KernelState& s) {
  return s.videoSegment == machine::video::kColourSegment && !s.retraceFree;
}

// Each byte only once the beam has gone into a horizontal retrace, with
// interrupts off around it, so the copy makes no snow.
void copyInRetraces(Machine& m, uint16_t port, uint32_t from, uint32_t to, uint32_t bytes) {
  machine::Memory& mem = m.memory();
  for (uint32_t i = 0; i < bytes; ++i) {
    bool enabled = m.interruptsEnabled();
    m.cli();
    while (m.ports().in(port) & machine::Ports::kRetraceBit) {}
    while (!(m.ports().in(port) & machine::Ports::kRetraceBit)) {}
    *mem.at(to + i) = *mem.at(from + i);
    if (enabled) m.sti();
  }
}

void copyScreen(Machine& m, const KernelState& s, uint32_t from, uint32_t to) {
  uint32_t bytes = wordsToCopy(s) * 2;
  if (waitsForRetrace(s)) {
    copyInRetraces(m, s.crtStatusPort, from, to, bytes);
    return;
  }
  for (uint32_t i = 0; i < bytes; ++i) *m.memory().at(to + i) = *m.memory().at(from + i);
}

uint32_t screenAddress(const KernelState& s) { return machine::Memory::linear(s.videoSegment, s.pageOffset); }
uint32_t bufferAddress(const KernelState& s) { return machine::Memory::linear(s.screenBuffer, 0); }

}  // namespace

void readVideoState(Machine& m, KernelState& s) {
  machine::bios::VideoState v = machine::bios::videoState(m);
  s.videoMode = v.mode;
  s.videoPage = v.page;
  machine::bios::CursorState c = machine::bios::readCursor(m, s.videoPage);
  s.cursorShape = c.type;
  s.cursorPosition = c.position;
  // The BIOS keeps the active page's start in its data area.
  s.pageOffset = m.memory().read16(bda::kSegment, bda::kVideoPageOffset);
}

void findAdapter(Machine& m, KernelState& s) {
  uint16_t equipment = m.memory().read16(bda::kSegment, bda::kEquipmentWord);
  s.videoSegment = (equipment & bda::kVideoBitsMask) == bda::kVideoMonochrome ? machine::video::kMonoSegment
                                                                              : machine::video::kColourSegment;
  s.crtStatusPort = uint16_t(m.memory().read16(bda::kSegment, bda::kCrtBasePort) + kCrtStatusFromBase);
}

void saveScreen(Machine& m, KernelState& s) {
  if (s.screenWords == 0) return;
  copyScreen(m, s, screenAddress(s), bufferAddress(s));
}

void restoreScreen(Machine& m, KernelState& s) {
  if (s.screenWords == 0) return;
  if (machine::bios::videoState(m).mode != s.videoMode) machine::bios::setVideoMode(m, s.videoMode);
  machine::bios::setActivePage(m, s.videoPage);
  machine::bios::setCursorType(m, s.cursorShape);
  machine::bios::setCursorPosition(m, s.videoPage, s.cursorPosition);
  copyScreen(m, s, bufferAddress(s), screenAddress(s));
}

}  // namespace kernel
