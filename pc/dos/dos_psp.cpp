/*
 * Lays out two blocks a DOS program finds at its start: its program segment prefix and its
 * environment. Both are cleared first, so bytes not written afterwards read as zero. The caller
 * supplies the segments and must have reserved the memory behind them.
 */
#include "pc/dos/dos_psp.h"

#include <algorithm>

#include "pc/abi/dos_memory_map.h"
#include "pc/hardware/memory.h"

namespace machine {

namespace {
constexpr uint8_t kIntOpcode = 0xCD, kFarCallOpcode = 0x9A, kRetfOpcode = 0xCB, kCr = 0x0D;
// With the length byte and the CR this makes 128 bytes, the second half of the prefix.
constexpr uint16_t kTailLimit = 126;  // characters after the length byte, before the CR
}  // namespace

void buildPsp(Memory& mem, uint16_t p, const PspSetup& s) {
  for (uint16_t i = 0; i < 0x100; ++i) mem.write8(p, i, 0);
  mem.write8(p, psp::kInt20, kIntOpcode);
  mem.write8(p, psp::kInt20 + 1, 0x20);
  mem.write16(p, psp::kMemoryTop, s.memoryTop);
  mem.write8(p, psp::kDosCall, kFarCallOpcode);
  mem.writeFar(p, psp::kDosCall + 1, s.dosEntry);
  mem.writeFar(p, psp::kTerminateVector, s.terminate);
  mem.writeFar(p, psp::kBreakVector, s.ctrlBreak);
  mem.writeFar(p, psp::kCriticalVector, s.criticalError);
  mem.write16(p, psp::kParent, s.parent);
  // Zero would be a valid entry number, so the cleared bytes cannot stand for closed handles.
  for (uint16_t h = 0; h < psp::kHandles; ++h) mem.write8(p, uint16_t(psp::kHandleTable + h), psp::kUnusedHandle);
  mem.write16(p, psp::kEnvironment, s.environment);
  mem.write16(p, psp::kHandleCount, psp::kHandles);
  mem.writeFar(p, psp::kHandleTablePointer, FarPtr{psp::kHandleTable, p});
  mem.write8(p, psp::kDosVersion, s.versionMajor);
  mem.write8(p, psp::kDosVersion + 1, s.versionMinor);
  // INT 21h followed by a far return, so a program can call DOS by a far call to this place.
  mem.write8(p, psp::kDosEntry, kIntOpcode);
  mem.write8(p, psp::kDosEntry + 1, 0x21);
  mem.write8(p, psp::kDosEntry + 2, kRetfOpcode);
  // Byte 0 of each block is the drive and stays 0, the default; the 11 name characters become
  // blanks.
  for (uint16_t i = 1; i < 12; ++i) {
    mem.write8(p, uint16_t(psp::kFcb1 + i), ' ');
    mem.write8(p, uint16_t(psp::kFcb2 + i), ' ');
  }
  size_t n = std::min<size_t>(s.commandTail.size(), kTailLimit);
  mem.write8(p, psp::kCommandTail, uint8_t(n));
  for (size_t i = 0; i < n; ++i) mem.write8(p, uint16_t(psp::kCommandTail + 1 + i), uint8_t(s.commandTail[i]));
  mem.write8(p, uint16_t(psp::kCommandTail + 1 + n), kCr);
}

void buildEnvironment(Memory& mem, uint16_t segment, uint16_t paragraphs,
                      const std::vector<std::string>& variables, std::string_view programPath) {
  uint32_t limit = uint32_t(paragraphs) * 16;
  uint32_t at = 0;
  auto put = [&](uint8_t b) {
    // Bytes beyond the block are counted but not written, so a small block is not overrun.
    if (at < limit) mem.write8(segment, uint16_t(at), b);
    ++at;
  };
  for (uint32_t i = 0; i < limit; ++i) mem.write8(segment, uint16_t(i), 0);
  // The first variable that does not fit ends the list, even if a later one is shorter. With 2
  // paragraphs and an 11-character path, a first variable of up to 16 characters fits.
  for (const std::string& v : variables) {
    // Keep room for the terminators and the program's path.
    if (at + v.size() + 1 + 3 + programPath.size() + 1 > limit) break;
    for (char c : v) put(uint8_t(c));
    put(0);
  }
  put(0);
  put(1);
  put(0);
  for (char c : programPath) put(uint8_t(c));
  put(0);
}

}  // namespace machine
