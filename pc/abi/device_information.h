#pragma once
#include <cstdint>

namespace machine::devinfo {

// The device information word of a handle (INT 21h, AX 4400h, in DX).
// For a character device: the device bit and what kind it is.
constexpr uint16_t kConsoleIn = 0x0001, kConsoleOut = 0x0002, kNul = 0x0004, kSpecial = 0x0010;
constexpr uint16_t kNotEndOfFile = 0x0040, kDevice = 0x0080, kIoctl = 0x4000;
// For a file: the drive (0 = A:) in the low bits, and whether it is still
// unwritten.
constexpr uint16_t kFileClean = 0x0040;

}  // namespace machine::devinfo
