#include "host/terminal/waiting_line.h"

#include <cstdint>

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/memory.h"

namespace host::terminal {

namespace bda = machine::bda;

WaitingLine waitingLine(const machine::Memory& mem) {
  constexpr uint8_t kEnter = 13;
  uint16_t head = mem.read16(bda::kSegment, bda::kKeyBufferHead);
  const uint16_t tail = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  WaitingLine line;
  while (head != tail) {
    const uint8_t c = mem.read8(bda::kSegment, head);
    head = uint16_t(head + 2 >= bda::kKeyBufferEnd ? bda::kKeyBufferStart : head + 2);
    ++line.keys;
    if (c == kEnter) {
      line.entered = true;
      break;
    }
    if (c == 0) line.extended = true;
    else line.text += char(c);
  }
  return line;
}

}  // namespace host::terminal
