/*
 * Holds the 16-bit registers through which an interrupt handler gets its arguments and gives back
 * its results. The byte accessors work on halves of the same words, so setting AL leaves AH as it
 * was, and each flag setter touches one bit of flags.
 */
#pragma once
#include <cstdint>

namespace machine {

// The register set an interrupt handler receives and returns.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0, sp = 0;
  uint16_t ds = 0, es = 0, ss = 0;
  // Interrupts enabled, plus bit 1, which always reads as one on x86.
  uint16_t flags = 0x0202;

  static constexpr uint16_t kCarry = 0x0001;
  static constexpr uint16_t kZero = 0x0040;
  static constexpr uint16_t kInterrupt = 0x0200;

  uint8_t al() const { return ax & 0xFF; }
  uint8_t ah() const { return ax >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  void setAl(uint8_t v) { ax = (ax & 0xFF00) | v; }
  // The mask keeps AL: with ax = 0x1234, setAh(0x56) gives 0x5634.
  void setAh(uint8_t v) { ax = (ax & 0x00FF) | (uint16_t(v) << 8); }
  void setBl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void setBh(uint8_t v) { bx = (bx & 0x00FF) | (uint16_t(v) << 8); }
  void setCl(uint8_t v) { cx = (cx & 0xFF00) | v; }
  void setCh(uint8_t v) { cx = (cx & 0x00FF) | (uint16_t(v) << 8); }
  void setDl(uint8_t v) { dx = (dx & 0xFF00) | v; }
  void setDh(uint8_t v) { dx = (dx & 0x00FF) | (uint16_t(v) << 8); }

  bool carry() const { return flags & kCarry; }
  void setCarry(bool on) { flags = on ? (flags | kCarry) : (flags & ~kCarry); }
  bool zero() const { return flags & kZero; }
  void setZero(bool on) { flags = on ? (flags | kZero) : (flags & ~kZero); }
};

}  // namespace machine
