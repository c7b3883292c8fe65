#include "popup/type_keys.h"

#include <algorithm>
#include <string_view>

#include "core/keystroke_text.h"
#include "core/program.h"
#include "platform/machine/bios_data_area.h"
#include "popup/pop_up_state.h"

namespace popup {

namespace bda = machine::bda;

namespace {

constexpr int kFirstSlot = bda::kKeyBufferStart;     // 30
constexpr int kLastSlot = bda::kKeyBufferLastSlot;   // 60
constexpr int kRingBytes = bda::kKeyBufferEnd - bda::kKeyBufferStart;

}  // namespace

int keysWaiting(core::Program& p) {
  const machine::Memory& mem = p.platform.machine.memory();
  int head = mem.read16(bda::kSegment, bda::kKeyBufferHead);
  int tail = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  int bytes = (tail - head) % kRingBytes;
  if (bytes < 0) bytes += kRingBytes;
  return bytes / 2;
}

void typeKeys(core::Program& p) {
  machine::Memory& mem = p.platform.machine.memory();
  PopUpState& s = popUpState(p);
  // Keys typed ahead stay first; ours take the room that is left.
  const int room = std::max(0, kKeyBufferKeys - keysWaiting(p));
  const std::string_view keys = core::firstKeystrokes(s.keysToType.view(), room);
  int t = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (t > kLastSlot) t = kFirstSlot;
    const uint8_t c = uint8_t(keys[i]);
    mem.write8(bda::kSegment, uint16_t(t), c);
    if (c == 0) mem.write8(bda::kSegment, uint16_t(t + 1), uint8_t(keys[++i]));
    t += 2;
  }
  if (t > kLastSlot) t = kFirstSlot;
  mem.write16(bda::kSegment, bda::kKeyBufferTail, uint16_t(t));
  s.keysToType = "";
}

}  // namespace popup
