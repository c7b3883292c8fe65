#pragma once
#include <cstdint>

namespace machine {

// Scan codes (set 1 make codes) of the physical keys.
namespace scan {
constexpr uint8_t kEscape = 0x01, k1 = 0x02, k2 = 0x03, k0 = 0x0B, kMinus = 0x0C, kEquals = 0x0D;
constexpr uint8_t kBackspace = 0x0E, kTab = 0x0F, kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13;
constexpr uint8_t kT = 0x14, kY = 0x15, kU = 0x16, kI = 0x17, kO = 0x18, kP = 0x19;
constexpr uint8_t kEnter = 0x1C, kCtrl = 0x1D, kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21;
constexpr uint8_t kG = 0x22, kH = 0x23, kJ = 0x24, kK = 0x25, kL = 0x26, kLeftShift = 0x2A;
constexpr uint8_t kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F, kB = 0x30, kN = 0x31, kM = 0x32;
constexpr uint8_t kRightShift = 0x36, kKeypadStar = 0x37, kAlt = 0x38, kSpace = 0x39, kCapsLock = 0x3A;
constexpr uint8_t kF1 = 0x3B, kF10 = 0x44, kNumLock = 0x45, kScrollLock = 0x46;
constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kKeypadMinus = 0x4A, kLeft = 0x4B;
constexpr uint8_t kCentre = 0x4C, kRight = 0x4D, kKeypadPlus = 0x4E, kEnd = 0x4F, kDown = 0x50;
constexpr uint8_t kPgDn = 0x51, kInsert = 0x52, kDelete = 0x53, kF11 = 0x57, kF12 = 0x58;
constexpr uint8_t kBreakBit = 0x80;
// Not a key: a character typed on the host that the PC set lacks.
constexpr uint8_t kRefusedCharacter = 0xFF;
}  // namespace scan

// Key buffer words (scan code high, character low).
namespace keyword {
// What a refused character is stored as: an extended key (character 0)
// with a scan code no key of the PC has, for the program to refuse it with
// its click instead of the character being lost without a sound.
constexpr uint16_t kRefusedCharacter = uint16_t(scan::kRefusedCharacter) << 8;
}  // namespace keyword

// Modifiers held while a key is struck (the bits of 0040:0017).
namespace mod {
constexpr uint8_t kNone = 0;
constexpr uint8_t kShift = 0x02;  // left Shift
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
}  // namespace mod

// One key struck on the PC keyboard, as a host reports it: the physical
// key and the modifiers held.  A character that has no key of its own (a
// host's non-ASCII letter) comes with scan 0 and its code page 437 code,
// and is stored as the BIOS stores an Alt-keypad entry: (character, 0).
// One the PC set lacks comes as scan::kRefusedCharacter (refused()).
struct KeyStroke {
  uint8_t scan = 0;
  uint8_t modifiers = 0;
  uint8_t character = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;

  static constexpr KeyStroke refused() { return KeyStroke{scan::kRefusedCharacter, 0, 0}; }
};

}  // namespace machine
