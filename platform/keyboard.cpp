#include "platform/keyboard.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

bool Keyboard::keyWaiting() {
  machine::Registers r;
  r.setAh(0x01);
  m_.interrupt(0x16, r);
  return !r.zero();
}

std::optional<Key> Keyboard::readKeyNoWait() {
  if (!keyWaiting()) return std::nullopt;
  machine::Registers r;
  r.setAh(0x00);
  m_.interrupt(0x16, r);
  return Key{r.al(), r.ah()};
}

void Keyboard::idle() { m_.waitForEvent(); }

void Keyboard::poll() { m_.pollEvents(); }

uint8_t Keyboard::shiftFlags() const {
  return m_.memory().read8(machine::bda::kSegment, machine::bda::kShiftFlags);
}

uint8_t Keyboard::shiftFlags2() const {
  return m_.memory().read8(machine::bda::kSegment, machine::bda::kShiftFlags2);
}

}  // namespace platform
