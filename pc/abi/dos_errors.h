#pragma once
#include <cstdint>

// DOS error codes, as INT 21h returns them in AX with the carry flag set.
namespace machine::doserr {
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kArenaTrashed = 7;
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kInvalidBlock = 9;
constexpr uint16_t kInvalidAccessCode = 12;
constexpr uint16_t kInvalidData = 13;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kCurrentDirectory = 16;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
// A device error the INT 24h handler failed: 19 + its code.
constexpr uint16_t kWriteProtect = 19;
constexpr uint16_t kNotReady = 21;
constexpr uint16_t kGeneralFailure = 31;
constexpr uint16_t kDiskFull = 39;
constexpr uint16_t kFileExists = 80;
}  // namespace machine::doserr

// Device error codes handed to INT 24h in the low byte of DI.
namespace machine::criterr {
constexpr uint8_t kWriteProtected = 0;
constexpr uint8_t kUnknownUnit = 1;
constexpr uint8_t kNotReady = 2;
constexpr uint8_t kGeneralFailure = 0x0C;

// AH bits of the INT 24h call.
constexpr uint8_t kWriting = 0x01;
constexpr uint8_t kAreaData = 0x06;   // bits 1-2: 3 = the data area
constexpr uint8_t kFailAllowed = 0x08;
constexpr uint8_t kRetryAllowed = 0x10;
constexpr uint8_t kIgnoreAllowed = 0x20;
constexpr uint8_t kCharacterDevice = 0x80;

// The handler's answer in AL.
constexpr uint8_t kIgnore = 0, kRetry = 1, kAbort = 2, kFail = 3;
}  // namespace machine::criterr
