#pragma once

#include "core/data_segment_layout.h"
#include "tools/files/text_reader.h"

namespace core { struct Program; }

namespace files {

// The file being loaded (one at a time).
struct LoadingFile {
  static constexpr core::Place kPlace = core::Place::loadingFile;
  ReadBuffer buffer;
};

LoadingFile& loadingFile(core::Program& p);

}  // namespace files
