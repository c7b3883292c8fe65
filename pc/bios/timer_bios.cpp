/*
 * Keeps the BIOS tick count on each timer interrupt and passes the tick on to INT 1Ch.
 */
#include "pc/bios/timer_bios.h"

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace machine {

void TimerBios::install() {
  m_.memory().write32(bda::kSegment, bda::kTickCount, m_.ticksNow());
  m_.setVector(0x08, m_.registerHandler("bios int 8", [this](Registers& r) { onInt8(r); }));
}

void TimerBios::onInt8(Registers&) {
  Memory& mem = m_.memory();
  uint32_t before = mem.read32(bda::kSegment, bda::kTickCount);
  uint32_t now = m_.deliveredTick();
  // A count that falls, say from 1500000 to 3, means midnight has passed.
  if (now < before) mem.write8(bda::kSegment, bda::kMidnightFlag, 1);
  mem.write32(bda::kSegment, bda::kTickCount, now);
  Registers user;
  m_.interrupt(0x1C, user);
  m_.ports().out(Ports::kPicCommand, Ports::kEndOfInterrupt);
}

}  // namespace machine
