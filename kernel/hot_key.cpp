#include "kernel/hot_key.h"

#include "kernel/kernel_state.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/memory.h"

namespace kernel {

namespace bda = machine::bda;

namespace {
constexpr uint8_t kShiftKeysMask = bda::kRightShift | bda::kLeftShift | bda::kCtrl | bda::kAlt;  // 0Fh
constexpr uint8_t kHeldKeysMask = 0xFC;  // all of 0040:0018 but left Ctrl and left Alt
// What the hot key clears of 0040:0018: Pause and the lock keys held down.
constexpr uint8_t kHeldKeysCleared = 0xF8;
}  // namespace

uint16_t hotKeyShiftWord(const machine::Memory& mem) {
  uint8_t low = mem.read8(bda::kSegment, bda::kShiftFlags) & kShiftKeysMask;
  uint8_t high = mem.read8(bda::kSegment, bda::kShiftFlags2) & kHeldKeysMask;
  return uint16_t(high << 8 | low);
}

bool hotKeyStruck(const machine::Memory& mem, const KernelState& s) {
  if (s.hotKeyScan == 0 && s.hotKeyShift == 0) return false;
  if (hotKeyShiftWord(mem) != s.hotKeyShift) return false;
  if (s.hotKeyScan == 0) return true;
  uint16_t head = mem.read16(bda::kSegment, bda::kKeyBufferHead);
  uint16_t tail = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  if (head == tail) return false;
  // The key stored last is the word before the tail; just after a wrap
  // that is the last slot.
  uint16_t last = tail == bda::kKeyBufferStart ? bda::kKeyBufferLastSlot : uint16_t(tail - 2);
  uint8_t scan = mem.read16(bda::kSegment, last) >> 8;
  return scan == (s.hotKeyScan & 0xFF);
}

void removeHotKey(machine::Memory& mem, uint16_t tailBefore) {
  mem.write16(bda::kSegment, bda::kKeyBufferTail, tailBefore);
  mem.write8(bda::kSegment, bda::kShiftFlags, mem.read8(bda::kSegment, bda::kShiftFlags) & ~kShiftKeysMask);
  mem.write8(bda::kSegment, bda::kShiftFlags2,
             mem.read8(bda::kSegment, bda::kShiftFlags2) & ~kHeldKeysCleared);
}

}  // namespace kernel
