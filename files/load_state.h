#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"
#include "files/text_reader.h"

namespace core { struct Program; }

namespace files {

// What file loading keeps between loads and sections.
struct LoadState {
  static constexpr core::Slot kSlot = core::Slot::loadState;
  core::FixedString<128> appendTargetName;
  // 0: no sectioned file loaded.  Otherwise the source lines that belong
  // to the sections loaded so far (any value above 0 keeps section mode).
  int16_t sectionLinesRead = 0;
  core::FixedString<128> sectionOutputName;
  bool lastSectionLoaded = false;
  bool keepAsking = true;
  int16_t longLineChoice = 1;
  // On while the file-load dialogue runs: an aborted load starts it again
  // from there instead of from inside.
  bool inDialogue = false;
  // The name of the text an appending load appends to.
  core::FixedString<80> keptFileName;

  bool sectioned() const { return sectionLinesRead > 0; }
};

LoadState& loadState(core::Program& p);

// The file being loaded (one at a time).
struct LoadingFile {
  static constexpr core::Slot kSlot = core::Slot::loadingFile;
  ReadBuffer buffer;
};

LoadingFile& loadingFile(core::Program& p);

}  // namespace files
