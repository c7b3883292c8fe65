#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/abi/far_pointer.h"

namespace machine {

class Memory;

// What a new program segment prefix is filled with.
struct PspSetup {
  uint16_t parent = 0;
  uint16_t memoryTop = 0;
  uint16_t environment = 0;
  FarPtr terminate, ctrlBreak, criticalError;  // INT 22h-24h at the start
  FarPtr dosEntry;                             // the far call at PSP:0005
  std::string_view commandTail;
  uint8_t versionMajor = 5, versionMinor = 0;
};

void buildPsp(Memory& mem, uint16_t psp, const PspSetup& s);

// An environment block: the variables, an empty string, the word 1 and the
// program's full path.
void buildEnvironment(Memory& mem, uint16_t segment, uint16_t paragraphs,
                      const std::vector<std::string>& variables, std::string_view programPath);

}  // namespace machine
