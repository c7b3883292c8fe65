#include "host/shell/cp437_image.h"

#include "charset/pc_glyphs.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"
#include "pc/bios/video_bios.h"

namespace shell {

namespace bda = machine::bda;

namespace {

constexpr uint8_t kDefaultForeground = 7, kDefaultBackground = 0, kBright = 8;
constexpr uint8_t kUnknownGlyph = '?';
// ANSI colour number to PC colour number (and back: the map is its own inverse).
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 PC colours as RGB, for matching the others.
constexpr uint8_t kPcRgb[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},  {170, 0, 0},     {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},  {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

uint8_t nearestPc(int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = r - kPcRgb[i][0], dg = g - kPcRgb[i][1], db = b - kPcRgb[i][2];
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
  }
  return uint8_t(best);
}

// xterm's 256-colour palette: 16 system colours, a 6x6x6 cube, 24 greys.
void rgbOfIndex(int index, int& r, int& g, int& b) {
  if (index >= 232) {
    r = g = b = 8 + (index - 232) * 10;
    return;
  }
  int i = index - 16;
  auto level = [](int v) { return v == 0 ? 0 : 55 + v * 40; };
  r = level(i / 36);
  g = level((i / 6) % 6);
  b = level(i % 6);
}

uint8_t pcColourOf(int32_t colour, uint8_t fallback) {
  if (colour < 0) return fallback;
  if (colour & kRgbColour) return nearestPc((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
  if (colour < 16) return uint8_t(kPcColour[colour & 7] | (colour & 8));
  int r, g, b;
  rgbOfIndex(colour, r, g, b);
  return nearestPc(r, g, b);
}

}  // namespace

uint8_t attributeOf(const ShellCell& cell) {
  uint8_t fg = pcColourOf(cell.fg, kDefaultForeground);
  uint8_t bg = pcColourOf(cell.bg, kDefaultBackground);
  if (cell.bold && fg < kBright) fg |= kBright;
  if (cell.reverse) std::swap(fg, bg);
  return uint8_t((fg & 0x0F) | ((bg & 0x07) << 4));
}

uint8_t characterOf(const ShellCell& cell) {
  if (cell.ch == 0) return ' ';
  if (cell.ch < 0x80) return cell.ch < 0x20 ? ' ' : uint8_t(cell.ch);
  return charset::cp437FromUnicode(cell.ch).value_or(kUnknownGlyph);
}

void writeScreenImage(const Emulator& emulator, machine::Machine& m) { ScreenImage().write(emulator, m); }

void ScreenImage::write(const Emulator& emulator, machine::Machine& m) {
  for (int row = 0; row < kRows; ++row) {
    if (!emulator.rowChangedSince(row, version_)) continue;
    uint8_t* out = &cells_[size_t(row * kColumns * 2)];
    for (int col = 0; col < kColumns; ++col) {
      uint8_t ch = ' ', attr = kDefaultForeground;
      if (row < emulator.rows() && col < emulator.columns()) {
        ShellCell c = emulator.cell(row, col);
        ch = characterOf(c);
        attr = attributeOf(c);
      }
      out[col * 2] = ch;
      out[col * 2 + 1] = attr;
    }
  }
  version_ = emulator.version();
  machine::Memory& mem = m.memory();
  bool mono = (mem.read16(bda::kSegment, bda::kEquipmentWord) & bda::kVideoBitsMask) == bda::kVideoMonochrome;
  uint16_t segment = mono ? machine::VideoBios::kMonoSegment : machine::VideoBios::kColourSegment;
  uint16_t page = mem.read16(bda::kSegment, bda::kVideoPageOffset);
  if (page + cells_.size() <= 0x10000) {
    mem.copyIn(machine::Memory::linear(segment, page), cells_.data(), cells_.size());
  } else {
    for (size_t i = 0; i < cells_.size(); ++i) mem.write8(segment, uint16_t(page + i), cells_[i]);  // offsets wrap
  }
  uint8_t active = mem.read8(bda::kSegment, bda::kActivePage);
  uint16_t position = uint16_t((emulator.cursorRow() << 8) | emulator.cursorColumn());
  mem.write16(bda::kSegment, uint16_t(bda::kCursorPositions + active * 2), position);
}

}  // namespace shell
