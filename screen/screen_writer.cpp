#include "screen/screen_writer.h"

#include <algorithm>

#include "core/program.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace screen {

namespace bda = machine::bda;
using machine::Registers;

void ScreenWriter::detect(VideoTarget& t) {
  machine::Machine& m = p_.platform.machine;
  uint16_t equip = m.memory().read16(bda::kSegment, bda::kEquipmentWord);
  if ((equip & bda::kVideoBitsMask) == bda::kVideoMonochrome) {
    t.segment = 0xB000;
    t.retraceWait = false;
  } else {
    t.segment = 0xB800;
    Registers r;
    r.setAh(0x12);
    r.setBl(0x10);
    m.interrupt(0x10, r);
    t.retraceWait = r.bl() == 0x10;  // unchanged: no EGA or VGA, so a CGA
  }
  t.detected = true;
}

void ScreenWriter::write(std::string_view text, int page, int row, int column, uint8_t attribute) {
  machine::Machine& m = p_.platform.machine;
  VideoTarget& target = p_.data.get<VideoTarget>();
  if (!target.detected) detect(target);

  int offset = (row - 1) * 160 + (column - 1) * 2;
  if (page < 0 || page > 3) return;
  offset += page * 4096;

  // A screen-virtualising multitasker may hand back a shadow buffer.
  Registers r;
  r.setAh(0xFE);
  r.es = target.segment;
  r.di = uint16_t(offset);
  m.interrupt(0x10, r);
  uint16_t seg = r.es, start = r.di;

  uint16_t statusPort = uint16_t(m.memory().read16(bda::kSegment, bda::kCrtBasePort) + 6);
  uint16_t off = start;
  for (char c : text) {
    if (c == 0) break;
    if (target.retraceWait) {
      while (m.ports().in(statusPort) & machine::Ports::kRetraceBit) {}
      m.cli();
      while (!(m.ports().in(statusPort) & machine::Ports::kRetraceBit)) {}
    }
    m.memory().write8(seg, off, uint8_t(c));
    m.memory().write8(seg, uint16_t(off + 1), attribute);
    if (target.retraceWait) m.sti();
    off = uint16_t(off + 2);
  }

  Registers done;
  done.setAh(0xFF);
  done.es = seg;
  done.di = start;
  done.cx = uint16_t(std::max<int>(320, (off - start) / 2));
  m.interrupt(0x10, done);
}

}  // namespace screen
