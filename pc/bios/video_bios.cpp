/*
 * Provides the text-mode video service by working directly on the machine's memory: mode, cursor,
 * page and equipment fields sit in the BIOS data area, the cells in the video segment. install
 * writes the equipment word before it sets the mode, because videoSegment derives the segment from
 * that word and the screen clear goes through it. Requests then arrive in onInt10, while a host
 * reads the outcome through visibleCells and cursor. Of the screen's state only the adapter is
 * held in the object, so fields changed in memory take effect at the next call.
 */
#include "pc/bios/video_bios.h"

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {
constexpr int kColumns = 80;
constexpr int kRows = 25;
}

void VideoBios::install(Adapter adapter) {
  adapter_ = adapter;
  Memory& mem = m_.memory();
  uint16_t equip = mem.read16(bda::kSegment, bda::kEquipmentWord) & ~bda::kVideoBitsMask;
  equip |= adapter == Adapter::Monochrome ? bda::kVideoMonochrome : bda::kVideoColour80;
  mem.write16(bda::kSegment, bda::kEquipmentWord, equip);
  mem.write16(bda::kSegment, bda::kCrtBasePort, adapter == Adapter::Monochrome ? 0x3B4 : 0x3D4);
  m_.setVector(0x10, m_.registerHandler("bios int 10h", [this](Registers& r) { onInt10(r); }));
  setMode(adapter == Adapter::Monochrome ? 7 : 3);
}

uint16_t VideoBios::videoSegment() const {
  uint16_t equip = m_.memory().read16(bda::kSegment, bda::kEquipmentWord);
  return (equip & bda::kVideoBitsMask) == bda::kVideoMonochrome ? kMonoSegment : kColourSegment;
}

// The pointer is worked out from the page offset at the time of the call, so fetch it again after
// a page or mode change.
const uint8_t* VideoBios::visibleCells() const {
  uint16_t pageOffset = m_.memory().read16(bda::kSegment, bda::kVideoPageOffset);
  return m_.memory().at(videoSegment(), pageOffset);
}

CursorState VideoBios::cursor() const {
  const Memory& mem = m_.memory();
  uint8_t page = mem.read8(bda::kSegment, bda::kActivePage) & 7;
  uint16_t pos = mem.read16(bda::kSegment, uint16_t(bda::kCursorPositions + page * 2));
  uint16_t shape = mem.read16(bda::kSegment, bda::kCursorShape);
  CursorState c;
  c.row = pos >> 8;
  c.column = pos & 0xFF;
  c.startLine = (shape >> 8) & 0x1F;
  c.endLine = shape & 0x1F;
  c.visible = !(shape & 0x2000) && c.row < kRows && c.column < kColumns;
  return c;
}

void VideoBios::setMode(uint8_t mode) {
  Memory& mem = m_.memory();
  mem.write8(bda::kSegment, bda::kVideoMode, mode & 0x7F);
  mem.write16(bda::kSegment, bda::kScreenColumns, kColumns);
  mem.write16(bda::kSegment, bda::kVideoPageSize, kPageBytes);
  mem.write16(bda::kSegment, bda::kVideoPageOffset, 0);
  mem.write8(bda::kSegment, bda::kActivePage, 0);
  mem.write8(bda::kSegment, bda::kScreenRowsMinusOne, kRows - 1);
  for (int p = 0; p < 8; ++p) mem.write16(bda::kSegment, uint16_t(bda::kCursorPositions + p * 2), 0);
  mem.write16(bda::kSegment, bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
  // Bit 7 of the requested mode asks for the screen to be kept: 83h is stored as mode 3 and skips
  // the clear.
  if (!(mode & 0x80)) {
    uint16_t seg = videoSegment();
    // Covers all four pages, two bytes a cell: a space (20h) with attribute 07h.
    for (int i = 0; i < 4 * kPageBytes / 2; ++i) mem.write16(seg, uint16_t(i * 2), 0x0720);
  }
}

void VideoBios::scrollUp(int lines, int top, int left, int bottom, int right, uint8_t attr) {
  Memory& mem = m_.memory();
  uint16_t seg = videoSegment();
  uint16_t base = mem.read16(bda::kSegment, bda::kVideoPageOffset);
  int height = bottom - top + 1;
  // Zero or too many lines blank the whole window.
  if (lines <= 0 || lines > height) lines = height;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      uint16_t dst = uint16_t(base + (row * kColumns + col) * 2);
      int from = row + lines;
      uint16_t cell = from <= bottom ? mem.read16(seg, uint16_t(base + (from * kColumns + col) * 2))
                                     : uint16_t((attr << 8) | ' ');
      mem.write16(seg, dst, cell);
    }
  }
}

void VideoBios::teletype(uint8_t ch) {
  Memory& mem = m_.memory();
  uint8_t page = mem.read8(bda::kSegment, bda::kActivePage) & 7;
  uint16_t posAddr = uint16_t(bda::kCursorPositions + page * 2);
  uint16_t pos = mem.read16(bda::kSegment, posAddr);
  int row = pos >> 8, col = pos & 0xFF;
  uint16_t seg = videoSegment();
  uint16_t base = uint16_t(page * kPageBytes);
  switch (ch) {
    case 7: break;
    case 8: if (col > 0) --col; break;
    case 10: ++row; break;
    case 13: col = 0; break;
    default:
      // Only the character byte is written; the cell keeps its attribute.
      mem.write8(seg, uint16_t(base + (row * kColumns + col) * 2), ch);
      if (++col >= kColumns) { col = 0; ++row; }
      break;
  }
  if (row >= kRows) {
    // Read before the scroll moves the bottom row. After a character in column 79 of row 24, col
    // is already 0, so the new line takes the attribute of row 24, column 0.
    uint8_t attr = mem.read8(seg, uint16_t(base + ((kRows - 1) * kColumns + col) * 2 + 1));
    scrollUp(1, 0, 0, kRows - 1, kColumns - 1, attr);
    row = kRows - 1;
  }
  mem.write16(bda::kSegment, posAddr, uint16_t((row << 8) | col));
}

void VideoBios::onInt10(Registers& r) {
  Memory& mem = m_.memory();
  uint8_t page = mem.read8(bda::kSegment, bda::kActivePage) & 7;
  switch (r.ah()) {
    case 0x00: setMode(r.al()); break;
    case 0x01: mem.write16(bda::kSegment, bda::kCursorShape, r.cx); break;
    case 0x02:
      mem.write16(bda::kSegment, uint16_t(bda::kCursorPositions + (r.bh() & 7) * 2), r.dx);
      break;
    case 0x03:
      r.cx = mem.read16(bda::kSegment, bda::kCursorShape);
      r.dx = mem.read16(bda::kSegment, uint16_t(bda::kCursorPositions + (r.bh() & 7) * 2));
      break;
    case 0x05:
      mem.write8(bda::kSegment, bda::kActivePage, r.al() & 3);
      // Number and offset must change together: teletype finds its page by the number,
      // visibleCells and scrollUp by the offset.
      mem.write16(bda::kSegment, bda::kVideoPageOffset, uint16_t((r.al() & 3) * kPageBytes));
      break;
    case 0x06:
      // AL 0 clears the window: kRows exceeds or equals the height of a window on the screen, and
      // scrollUp cuts it down.
      scrollUp(r.al() ? r.al() : kRows, r.ch(), r.cl(), r.dh(), r.dl(), r.bh());
      break;
    case 0x08: {
      uint16_t pos = mem.read16(bda::kSegment, uint16_t(bda::kCursorPositions + (r.bh() & 7) * 2));
      // Row 1, column 2 on page 0 (position 0102h) is (80 + 2) * 2 = byte 164.
      uint16_t off = uint16_t((r.bh() & 3) * kPageBytes + ((pos >> 8) * kColumns + (pos & 0xFF)) * 2);
      r.ax = mem.read16(videoSegment(), off);
      break;
    }
    case 0x09: {
      uint16_t pos = mem.read16(bda::kSegment, uint16_t(bda::kCursorPositions + (r.bh() & 7) * 2));
      uint16_t off = uint16_t((r.bh() & 3) * kPageBytes + ((pos >> 8) * kColumns + (pos & 0xFF)) * 2);
      // Stops after CX cells or at the end of the fourth page; the stored cursor does not move.
      for (int i = 0; i < r.cx && off < 4 * kPageBytes; ++i, off += 2)
        mem.write16(videoSegment(), off, uint16_t((r.bl() << 8) | r.al()));
      break;
    }
    case 0x0E: teletype(r.al()); break;
    case 0x0F:
      r.setAl(mem.read8(bda::kSegment, bda::kVideoMode));
      r.setAh(kColumns);
      r.setBh(page);
      break;
    case 0x12:
      // EGA information: an EGA or VGA answers; a CGA leaves BL alone.
      if (r.bl() == 0x10 && adapter_ == Adapter::Vga) {
        // Changing BL from 10h is what tells the caller that an EGA or VGA is there.
        r.setBh(0);
        r.setBl(3);
        r.cx = 0x0009;
      }
      break;
    case 0xFE:
    case 0xFF:
      break;  // no multitasker: ES:DI unchanged
    default: break;
  }
}

}  // namespace machine
