#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/abi/dos_memory_map.h"
#include "pc/pc.h"

namespace testing_support {

// The program the resident one interrupts: started by DOS after the
// stay-resident call, it owns the memory DOS gives it (the largest free
// block, over the swapped region), fills it with a pattern, calls DOS and
// waits at the console for keys, which it reads from the BIOS buffer
// through DOS like the command prompt does.
class InterruptedProgram {
 public:
  explicit InterruptedProgram(machine::Pc& pc) : pc_(pc) {}

  uint16_t start() {
    psp_ = pc_.dos.loadProgram("C:\\SHELLAPP.EXE");
    top_ = pc_.machine.memory().read16(psp_, machine::psp::kMemoryTop);
    return psp_;
  }
  uint16_t psp() const { return psp_; }
  uint16_t top() const { return top_; }

  // Its own bytes, from above its PSP to the end of its block.
  static uint8_t patternByte(uint32_t linear) { return uint8_t((linear * 131u + 7u) ^ (linear >> 9)); }
  void writePattern() {
    for (uint32_t a = first(); a < last(); ++a) *pc_.machine.memory().at(a) = patternByte(a);
  }
  // The first address where the pattern differs, or 0.
  uint32_t patternBroken() const {
    for (uint32_t a = first(); a < last(); ++a)
      if (*pc_.machine.memory().at(a) != patternByte(a)) return a;
    return 0;
  }

  machine::Registers dos(machine::Registers r) {
    pc_.machine.interrupt(0x21, r);
    return r;
  }
  machine::Registers dos(uint8_t ah, uint8_t al = 0) {
    machine::Registers r;
    r.setAh(ah);
    r.setAl(al);
    return dos(r);
  }

  // Console input without echo (08h): waits, DOS idles meanwhile.
  uint8_t readKey() { return dos(0x08).al(); }
  // Text through function 09h, from its command-tail area.
  void print(std::string_view text) {
    std::string s(text);
    s += '$';
    pc_.machine.memory().writeAsciiz(psp_, machine::psp::kCommandTail, s);
    machine::Registers r;
    r.setAh(0x09);
    r.ds = psp_;
    r.dx = machine::psp::kCommandTail;
    dos(r);
  }
  // A long DOS call (a disk copy, say): InDOS stays raised while time passes.
  void insideDos(int64_t ms) {
    machine::FarPtr at = pc_.dos.inDosAddress();
    machine::Memory& mem = pc_.machine.memory();
    mem.write8(at.segment, at.offset, uint8_t(mem.read8(at.segment, at.offset) + 1));
    pc_.machine.delayMs(ms);
    mem.write8(at.segment, at.offset, uint8_t(mem.read8(at.segment, at.offset) - 1));
  }
  // A program that just runs (no DOS call) while time passes.
  void compute(int64_t ms) { pc_.machine.delayMs(ms); }

 private:
  uint32_t first() const { return machine::Memory::linear(uint16_t(psp_ + machine::psp::kParagraphs), 0); }
  uint32_t last() const { return machine::Memory::linear(top_, 0); }

  machine::Pc& pc_;
  uint16_t psp_ = 0;
  uint16_t top_ = 0;
};

// Bytes of the simulated memory, for before-and-after comparisons.
inline std::vector<uint8_t> memoryBytes(machine::Pc& pc, uint32_t from, uint32_t to) {
  const uint8_t* p = pc.machine.memory().at(from);
  return std::vector<uint8_t>(p, p + (to - from));
}

}  // namespace testing_support
