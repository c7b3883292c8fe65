#pragma once
#include <cstdint>

namespace kernel {

// Distance from the start of the data segment to the end of the
// allocation reserve: the data segment's 4096 paragraphs and the reserve.
constexpr uint16_t dataParagraphs = 0x1141;  // 4417

// The program's one DOS memory block, from low to high addresses:
//
//   PSP                      16 paragraphs
//   kernel, resident part    428 paragraphs (EMS or nothing swapped), 445 (disk):
//                            KernelState and the handlers' data
//   kernel, rest             up to 584 paragraphs of kernel in all; its last
//                            256 bytes hold a copy of the PSP
//   program logic            its code (here only a recognisable pattern)
//   data segment             4096 paragraphs: every record of the program logic
//   allocation reserve       321 paragraphs for the awake program's 48h calls
//   screen buffer            screenWords / 8 paragraphs
//
// Everything above the resident part is the swapped region.
struct MemoryLayout {
  static constexpr uint16_t kPspParagraphs = 0x10;
  static constexpr uint16_t kResidentParagraphsEms = 444;   // with the PSP
  static constexpr uint16_t kResidentParagraphsDisk = 461;  // with the PSP
  static constexpr uint16_t kKernelParagraphs = 584;        // 9344 bytes
  static constexpr uint16_t kPspCopyParagraphs = 0x10;
  static constexpr uint16_t kDataSegmentParagraphs = 0x1000;
  static constexpr uint16_t kReserveParagraphs = 321;
  static constexpr uint16_t kDefaultScreenWords = 8192;
  // The program logic's code: what this system's build of it measures.
  static constexpr uint16_t kDefaultCodeParagraphs = 5693;

  uint16_t psp = 0;
  uint16_t codeParagraphs = kDefaultCodeParagraphs;

  uint16_t kernelSegment() const { return uint16_t(psp + kPspParagraphs); }
  uint16_t kernelEnd() const { return uint16_t(kernelSegment() + kKernelParagraphs); }
  uint16_t pspCopySegment() const { return uint16_t(kernelEnd() - kPspCopyParagraphs); }
  uint16_t codeSegment() const { return kernelEnd(); }
  uint16_t dataSegment() const { return uint16_t(codeSegment() + codeParagraphs); }
  uint16_t reserveSegment() const { return uint16_t(dataSegment() + kDataSegmentParagraphs); }
  uint16_t screenBufferSegment() const { return uint16_t(dataSegment() + dataParagraphs); }
  // (data segment - PSP) + dataParagraphs + screenWords / 8
  uint16_t fullParagraphs(uint16_t screenWords) const {
    return uint16_t(dataSegment() - psp + dataParagraphs + screenWords / 8);
  }
};

}  // namespace kernel
