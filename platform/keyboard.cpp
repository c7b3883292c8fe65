#include "platform/keyboard.h"

#include "pc/calls/bios_calls.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace platform {

bool Keyboard::keyWaiting() { return machine::bios::keyWaiting(m_); }

std::optional<Key> Keyboard::readKeyNoWait() {
  if (!keyWaiting()) return std::nullopt;
  machine::bios::KeyWord k = machine::bios::readKey(m_);
  return Key{k.character, k.scan};
}

void Keyboard::idle() { m_.waitForEvent(); }

void Keyboard::idleUntilTick(uint32_t tickCount) { m_.waitForEvent(m_.tickStartMs(tickCount)); }

void Keyboard::idleUntilNextSecond() {
  constexpr int64_t kSecond = 1000;
  int64_t now = m_.clock().nowMs();
  m_.waitForEvent((now / kSecond + 1) * kSecond);
}

void Keyboard::poll() { m_.pollEvents(); }

uint8_t Keyboard::shiftFlags() const {
  return m_.memory().read8(machine::bda::kSegment, machine::bda::kShiftFlags);
}

uint16_t Keyboard::bufferHead() const { return m_.memory().read16(machine::bda::kSegment, machine::bda::kKeyBufferHead); }

uint16_t Keyboard::bufferTail() const { return m_.memory().read16(machine::bda::kSegment, machine::bda::kKeyBufferTail); }

void Keyboard::setBufferTail(uint16_t offset) {
  m_.memory().write16(machine::bda::kSegment, machine::bda::kKeyBufferTail, offset);
}

void Keyboard::writeBufferByte(uint16_t offset, uint8_t value) {
  if (offset >= kBufferFirstSlot && offset < kBufferEnd) m_.memory().write8(machine::bda::kSegment, offset, value);
}

static_assert(Keyboard::kBufferFirstSlot == machine::bda::kKeyBufferStart);
static_assert(Keyboard::kBufferLastSlot == machine::bda::kKeyBufferLastSlot);
static_assert(Keyboard::kBufferEnd == machine::bda::kKeyBufferEnd);

}  // namespace platform
