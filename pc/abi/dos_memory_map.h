#pragma once
#include <cstdint>

// Where the simulated DOS keeps its things in conventional memory.
//
//   0000:0000-03FF  interrupt vectors          0040:0000  BIOS data area
//   0070:0000       DOS's own data (below)     0100:0000  first memory control block
//   ...             the MCB chain up to 9FFF:000F (640 KB)
//   D000:0000       the EMS page frame (64 KB)  F000:1000  handler addresses (ROM)
namespace machine::dosmap {

constexpr uint16_t kDataSegment = 0x0070;
// DOS 3.1 and later keep the critical-error flag in the byte before InDOS.
constexpr uint16_t kCriticalErrorFlag = 0x0010;
constexpr uint16_t kInDos = 0x0011;

constexpr uint16_t kFirstMcb = 0x0100;
constexpr uint16_t kMemoryTop = 0xA000;  // first paragraph above conventional memory

// Paragraphs of the command interpreter's environment and of its own block.
constexpr uint16_t kShellEnvironmentParagraphs = 0x0010;
constexpr uint16_t kShellParagraphs = 0x0100;
constexpr uint16_t kProgramEnvironmentParagraphs = 0x0010;

}  // namespace machine::dosmap

// A memory control block: the paragraph just before every block.
namespace machine::mcb {
constexpr uint16_t kType = 0x00;   // 'M' in the chain, 'Z' for the last
constexpr uint16_t kOwner = 0x01;  // PSP of the owner, 0 = free, 8 = DOS
constexpr uint16_t kSize = 0x03;   // paragraphs in the block, header not counted
constexpr uint16_t kName = 0x08;   // 8 bytes, the owner's program name
constexpr uint8_t kMiddle = 'M';
constexpr uint8_t kLast = 'Z';
constexpr uint16_t kFree = 0x0000;
constexpr uint16_t kDosOwner = 0x0008;
}  // namespace machine::mcb

// The program segment prefix.
namespace machine::psp {
constexpr uint16_t kInt20 = 0x00;           // CD 20
constexpr uint16_t kMemoryTop = 0x02;       // first paragraph after the program's block
constexpr uint16_t kDosCall = 0x05;         // far call into DOS (CP/M style)
constexpr uint16_t kTerminateVector = 0x0A; // INT 22h as it was at start
constexpr uint16_t kBreakVector = 0x0E;     // INT 23h
constexpr uint16_t kCriticalVector = 0x12;  // INT 24h
constexpr uint16_t kParent = 0x16;
constexpr uint16_t kHandleTable = 0x18;     // 20 bytes: handle -> system file number
constexpr uint16_t kEnvironment = 0x2C;
constexpr uint16_t kStack = 0x2E;           // SS:SP at the last DOS call
constexpr uint16_t kHandleCount = 0x32;
constexpr uint16_t kHandleTablePointer = 0x34;
constexpr uint16_t kDosVersion = 0x40;
constexpr uint16_t kDosEntry = 0x50;        // CD 21 CB
constexpr uint16_t kFcb1 = 0x5C;
constexpr uint16_t kFcb2 = 0x6C;
constexpr uint16_t kCommandTail = 0x80;     // length byte, text, CR; also the default DTA
constexpr uint16_t kParagraphs = 0x10;      // 256 bytes
constexpr uint8_t kHandles = 20;
constexpr uint8_t kUnusedHandle = 0xFF;
}  // namespace machine::psp

// The DTA as find first and next leave it.
namespace machine::dta {
constexpr uint16_t kSearchDrive = 0x00;      // reserved area: the search's state
constexpr uint16_t kSearchTemplate = 0x01;   // 11 bytes, blank-padded name and extension
constexpr uint16_t kSearchAttributes = 0x0C;
constexpr uint16_t kSearchEntry = 0x0D;      // word: the next entry to look at
constexpr uint16_t kSearchDirectory = 0x0F;  // word: which directory is searched
constexpr uint16_t kAttribute = 0x15;
constexpr uint16_t kTime = 0x16;
constexpr uint16_t kDate = 0x18;
constexpr uint16_t kSize = 0x1A;             // 32 bits
constexpr uint16_t kName = 0x1E;             // 13 bytes ASCIIZ
constexpr uint16_t kBytes = 0x2B;
}  // namespace machine::dta
