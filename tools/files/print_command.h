#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace files {

// What one print run keeps.
struct PrintRun {
  static constexpr core::Place kPlace = core::Place::printRun;
  // The clock as hours x 100 + minutes when printing started or the user
  // last answered the printer-not-ready question.
  int16_t timeRef = 0;
  // Blanks sent before every line of a block.
  int16_t leftSpaces = 0;
  int16_t printLine = 0;
};

// The most blanks put before a block line: more would only push it off
// the paper.
constexpr int kMaxLeftSpaces = 80;

// Alt-P: the text, or the marked block, to LPT1.
void printCommand(core::Program& p);

}  // namespace files
