#include "platform/screen.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

using machine::Registers;
namespace bda = machine::bda;

void Screen::setTextMode80() {
  Registers r;
  r.ax = monochrome() ? 0x0007 : 0x0003;
  m_.interrupt(0x10, r);
}

bool Screen::monochrome() const {
  uint16_t equip = m_.memory().read16(bda::kSegment, bda::kEquipmentWord);
  return (equip & bda::kVideoBitsMask) == bda::kVideoMonochrome;
}

void Screen::setCursor(int row, int column) {
  Registers r;
  r.setAh(0x02);
  r.setBh(0);
  r.setDh(uint8_t(row - 1));
  r.setDl(uint8_t(column - 1));
  m_.interrupt(0x10, r);
}

int Screen::cursorRow() const {
  return (m_.memory().read16(bda::kSegment, bda::kCursorPositions) >> 8) + 1;
}

int Screen::cursorColumn() const {
  return (m_.memory().read16(bda::kSegment, bda::kCursorPositions) & 0xFF) + 1;
}

void Screen::setCursorShape(int startLine, int endLine) {
  shapeStart_ = startLine;
  shapeEnd_ = endLine;
  Registers r;
  r.setAh(0x01);
  r.setCh(uint8_t(startLine));
  r.setCl(uint8_t(endLine));
  m_.interrupt(0x10, r);
}

void Screen::showCursor(bool visible) {
  Registers r;
  r.setAh(0x01);
  r.setCh(uint8_t(shapeStart_ | (visible ? 0 : 0x20)));
  r.setCl(uint8_t(shapeEnd_));
  m_.interrupt(0x10, r);
}

void Screen::consoleWrite(std::string_view text, uint8_t attribute) {
  for (char c : text) {
    uint8_t ch = uint8_t(c);
    Registers r;
    if (ch == 13 || ch == 10 || ch == 8 || ch == 7) {
      r.setAh(0x0E);
      r.setAl(ch);
      m_.interrupt(0x10, r);
      continue;
    }
    r.setAh(0x09);
    r.setAl(ch);
    r.setBh(0);
    r.setBl(attribute);
    r.cx = 1;
    m_.interrupt(0x10, r);
    // Teletype moves the cursor and scrolls; it rewrites the same character.
    r = {};
    r.setAh(0x0E);
    r.setAl(ch);
    m_.interrupt(0x10, r);
  }
}

void Screen::clearScreen(uint8_t attribute) {
  Registers r;
  r.ax = 0x0600;
  r.setBh(attribute);
  r.cx = 0;
  r.dx = 0x184F;
  m_.interrupt(0x10, r);
  setCursor(1, 1);
}

uint16_t Screen::cellAt(int row, int column) const {
  uint16_t seg = monochrome() ? 0xB000 : 0xB800;
  uint16_t page = m_.memory().read16(bda::kSegment, bda::kVideoPageOffset);
  return m_.memory().read16(seg, uint16_t(page + ((row - 1) * 80 + column - 1) * 2));
}

}  // namespace platform
