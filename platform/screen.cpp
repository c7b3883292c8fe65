#include "platform/screen.h"

#include <algorithm>

#include "pc/calls/bios_calls.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"
#include "pc/abi/video_memory.h"

namespace platform {

namespace bda = machine::bda;

namespace {
constexpr uint8_t kColourTextMode = 0x03, kMonochromeTextMode = 0x07;
constexpr uint16_t kColourSegment = machine::video::kColourSegment;
constexpr uint16_t kMonochromeSegment = machine::video::kMonoSegment;
constexpr uint16_t kHiddenBit = 0x2000;  // bit 5 of the start line
constexpr uint16_t kCrtStatusFromBase = 6;
// The multitasker is told about at least this many cells.
constexpr uint16_t kLeastCellsUpdated = 320;
constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kReturn = 13;
}  // namespace

void Screen::setTextMode80() { machine::bios::setVideoMode(m_, monochrome() ? kMonochromeTextMode : kColourTextMode); }

bool Screen::monochrome() const {
  uint16_t equip = m_.memory().read16(bda::kSegment, bda::kEquipmentWord);
  return (equip & bda::kVideoBitsMask) == bda::kVideoMonochrome;
}

void Screen::setCursor(int row, int column) {
  machine::bios::setCursorPosition(m_, 0, uint8_t(row - 1), uint8_t(column - 1));
}

int Screen::cursorRow() const {
  return (m_.memory().read16(bda::kSegment, bda::kCursorPositions) >> 8) + 1;
}

int Screen::cursorColumn() const {
  return (m_.memory().read16(bda::kSegment, bda::kCursorPositions) & 0xFF) + 1;
}

void Screen::setCursorShape(int startLine, int endLine) {
  machine::bios::setCursorType(m_, uint16_t((uint8_t(startLine) << 8) | uint8_t(endLine)));
}

void Screen::showCursor(bool visible) {
  uint16_t type = machine::bios::readCursor(m_, 0).type & ~kHiddenBit;
  machine::bios::setCursorType(m_, uint16_t(type | (visible ? 0 : kHiddenBit)));
}

void Screen::consoleWrite(std::string_view text, uint8_t attribute) {
  for (char c : text) {
    uint8_t ch = uint8_t(c);
    if (ch != kReturn && ch != kLineFeed && ch != kBackspace && ch != kBell)
      machine::bios::writeCharacter(m_, ch, attribute);
    // Teletype moves the cursor and scrolls; it rewrites the same character.
    machine::bios::teletype(m_, ch);
  }
}

void Screen::clearScreen(uint8_t attribute) {
  machine::bios::clearWindow(m_, attribute);
  setCursor(1, 1);
}

VideoAdapter Screen::findAdapter() const {
  if (monochrome()) return VideoAdapter{kMonochromeSegment, false};
  return VideoAdapter{kColourSegment, !machine::bios::egaPresent(m_)};
}

void Screen::writeCells(const VideoAdapter& adapter, uint16_t offset, std::string_view text, uint8_t attribute) {
  machine::FarPtr buffer = machine::bios::videoBuffer(m_, machine::FarPtr{offset, adapter.segment});
  machine::Memory& mem = m_.memory();
  uint16_t statusPort = uint16_t(mem.read16(bda::kSegment, bda::kCrtBasePort) + kCrtStatusFromBase);
  machine::Ports& ports = m_.ports();
  uint16_t off = buffer.offset;
  for (char c : text) {
    if (c == 0) break;
    if (adapter.retraceWait) {
      // Wait out a retrace in progress, then store at the start of the next.
      while (ports.in(statusPort) & machine::Ports::kRetraceBit) {}
      m_.cli();
      while (!(ports.in(statusPort) & machine::Ports::kRetraceBit)) {}
    }
    mem.write8(buffer.segment, off, uint8_t(c));
    mem.write8(buffer.segment, uint16_t(off + 1), attribute);
    if (adapter.retraceWait) m_.sti();
    off = uint16_t(off + 2);
  }
  machine::bios::updateVideoBuffer(m_, buffer, uint16_t(std::max<int>(kLeastCellsUpdated, (off - buffer.offset) / 2)));
}

}  // namespace platform
