/*
 * Moves pending key text into the BIOS ring buffer. typeKeys gets the free room from keysWaiting,
 * writes from the tail onward and stores the new tail only once the bytes are in place.
 */
#include "tools/popup/type_keys.h"

#include <algorithm>
#include <string_view>

#include "core/keystroke_text.h"
#include "core/program.h"
#include "tools/popup/pop_up_state.h"

namespace popup {

namespace {

using platform::Keyboard;
constexpr int kFirstSlot = Keyboard::kBufferFirstSlot;  // 30
constexpr int kLastSlot = Keyboard::kBufferLastSlot;    // 60
constexpr int kRingBytes = Keyboard::kBufferEnd - Keyboard::kBufferFirstSlot;

}  // namespace

int keysWaiting(core::Program& p) {
  const Keyboard& k = p.platform.keyboard;
  // A wrapped tail gives a negative remainder: head 58 and tail 32 give -26, plus 32 is 6 bytes,
  // or 3 keys.
  int bytes = (int(k.bufferTail()) - int(k.bufferHead())) % kRingBytes;
  if (bytes < 0) bytes += kRingBytes;
  return bytes / 2;
}

void typeKeys(core::Program& p) {
  Keyboard& k = p.platform.keyboard;
  PopUpState& s = popUpState(p);
  // Keys typed ahead stay first; ours take the room that is left.
  const int room = std::max(0, kKeyBufferKeys - keysWaiting(p));
  const std::string_view keys = core::firstKeystrokes(s.keysToType.view(), room);
  int t = k.bufferTail();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (t > kLastSlot) t = kFirstSlot;
    const uint8_t c = uint8_t(keys[i]);
    k.writeBufferByte(uint16_t(t), c);
    // A 0 marks an extended key: its scan code fills the second byte of the same slot.
    if (c == 0) k.writeBufferByte(uint16_t(t + 1), uint8_t(keys[++i]));
    t += 2;
  }
  if (t > kLastSlot) t = kFirstSlot;
  k.setBufferTail(uint16_t(t));
  s.keysToType = "";
}

}  // namespace popup
