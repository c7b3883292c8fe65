#pragma once
#include <cstdint>

#include "pc/abi/key_stroke.h"

// Scan codes of the extended keys the editor reads (character 0 first).
namespace core::keys {

constexpr uint8_t kEnter = 13, kBackspace = 8, kEscape = 27, kTab = 9;

constexpr uint8_t kRight = 77, kLeft = 75, kUp = 72, kDown = 80, kPgUp = 73, kPgDn = 81;
constexpr uint8_t kHome = 71, kEnd = 79, kCtrlLeft = 115, kCtrlRight = 116, kCtrlHome = 119;
constexpr uint8_t kCtrlPgUp = 132, kCtrlPgDn = 118, kIns = 82, kDel = 83, kCtrlEnd = 117;
constexpr uint8_t kShiftTab = 15;

constexpr uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21;
constexpr uint8_t kAltU = 22, kAltI = 23, kAltO = 24, kAltP = 25, kAltA = 30, kAltS = 31;
constexpr uint8_t kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36, kAltK = 37;
constexpr uint8_t kAltL = 38, kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48;
constexpr uint8_t kAltN = 49, kAltM = 50;
constexpr uint8_t kAlt1 = 120, kAlt2 = 121, kAlt3 = 122, kAlt4 = 123, kAlt5 = 124;
constexpr uint8_t kAlt6 = 125, kAlt7 = 126, kAlt8 = 127, kAlt9 = 128, kAlt0 = 129;
constexpr uint8_t kF1 = 59, kF10 = 68, kShiftF1 = 84, kShiftF10 = 93;
constexpr uint8_t kCtrlF1 = 94, kCtrlF10 = 103, kAltF1 = 104, kAltF10 = 113;
// A character the PC set lacks, typed or pasted on the host: refused.
constexpr uint8_t kRefusedCharacter = machine::scan::kRefusedCharacter;

}  // namespace core::keys
