#pragma once
#include <cstdint>

namespace machine::lpt {

// Status bits the BIOS printer service (INT 17h) returns in AH.
constexpr uint8_t kTimeOut = 0x01, kIoError = 0x08, kSelected = 0x10, kOutOfPaper = 0x20;
constexpr uint8_t kAcknowledge = 0x40, kNotBusy = 0x80;
// The service's functions (AH) and printer numbers (DX).
constexpr uint8_t kPrintCharacter = 0x00, kInitialise = 0x01, kStatus = 0x02;
constexpr uint16_t kLpt1 = 0;
// How long the BIOS waits for a printer that does not take a character.
constexpr int64_t kTimeOutMs = 55;

}  // namespace machine::lpt
