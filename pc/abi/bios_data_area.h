#pragma once
#include <cstdint>

// Fields of the BIOS data area at segment 0040h, by their offsets.
namespace machine::bda {

constexpr uint16_t kSegment = 0x0040;

constexpr uint16_t kEquipmentWord = 0x0010;
constexpr uint16_t kShiftFlags = 0x0017;
constexpr uint16_t kShiftFlags2 = 0x0018;
constexpr uint16_t kKeyBufferHead = 0x001A;
constexpr uint16_t kKeyBufferTail = 0x001C;
constexpr uint16_t kKeyBufferStart = 0x001E;
constexpr uint16_t kKeyBufferEnd = 0x003E;   // one past the last slot
constexpr uint16_t kKeyBufferLastSlot = 0x003C;
constexpr uint16_t kVideoMode = 0x0049;
constexpr uint16_t kScreenColumns = 0x004A;
constexpr uint16_t kVideoPageSize = 0x004C;
constexpr uint16_t kVideoPageOffset = 0x004E;
constexpr uint16_t kCursorPositions = 0x0050;  // 8 words, one per page: row high, column low
constexpr uint16_t kCursorShape = 0x0060;      // end line low, start line high
constexpr uint16_t kActivePage = 0x0062;
constexpr uint16_t kCrtBasePort = 0x0063;
constexpr uint16_t kTickCount = 0x006C;        // 32 bits, low word first
constexpr uint16_t kTickCountHigh = 0x006E;
constexpr uint16_t kMidnightFlag = 0x0070;
constexpr uint16_t kBreakFlag = 0x0071;
constexpr uint16_t kKeyBufferStartPointer = 0x0080;
constexpr uint16_t kKeyBufferEndPointer = 0x0082;
constexpr uint16_t kScreenRowsMinusOne = 0x0084;

// Byte 0040:0017.
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
constexpr uint8_t kInsertOn = 0x80;

// Byte 0040:0018 (keys held down).
constexpr uint8_t kLeftCtrlDown = 0x01;
constexpr uint8_t kLeftAltDown = 0x02;
constexpr uint8_t kSysReqDown = 0x04;
constexpr uint8_t kPauseActive = 0x08;
constexpr uint8_t kScrollDown = 0x10;
constexpr uint8_t kNumDown = 0x20;
constexpr uint8_t kCapsDown = 0x40;
constexpr uint8_t kInsertDown = 0x80;

// Equipment word bits 4-5: initial video mode.
constexpr uint16_t kVideoBitsMask = 0x0030;
constexpr uint16_t kVideoColour80 = 0x0020;
constexpr uint16_t kVideoMonochrome = 0x0030;

// Equipment word bits 14-15: the number of parallel printers fitted.
constexpr uint16_t kPrinterCountMask = 0xC000;
constexpr uint16_t kOnePrinter = 0x4000;

// Ticks in one day, as the BIOS counts them (18.2065 per second).
constexpr uint32_t kTicksPerDay = 0x1800B0;

}  // namespace machine::bda
