#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {

struct Program;

// What file loading keeps between loads and sections.  A shared record:
// the buffer reset and the quit dialogue read it as well as the loader.
struct LoadState {
  static constexpr Place kPlace = Place::loadState;
  core::FixedString<128> appendTargetName;
  // 0: no sectioned file loaded.  Otherwise the source lines that belong
  // to the sections loaded so far (any value above 0 keeps section mode).
  // As wide as the line count of the largest file DOS can hold.
  int32_t sectionLinesRead = 0;
  core::FixedString<128> sectionOutputName;
  bool lastSectionLoaded = false;
  bool keepAsking = true;
  int16_t longLineChoice = 1;
  // On while the file-load dialogue runs: an aborted load starts it again
  // from there instead of from inside.
  bool inDialogue = false;
  // The name of the text an appending load appends to.
  core::FixedString<80> keptFileName;
  // The file the text holds only a part of ("" when it is whole): a line
  // was cut or the rest was not read.  Saving over that file asks first.
  core::FixedString<80> partOf;

  bool sectioned() const { return sectionLinesRead > 0; }
};

LoadState& loadState(Program& p);

}  // namespace core
