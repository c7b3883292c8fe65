#pragma once

#include "files/text_reader.h"

namespace core { struct Program; }

namespace files {

// The file being loaded (one at a time).
struct LoadingFile {
  ReadBuffer buffer;
};

LoadingFile& loadingFile(core::Program& p);

}  // namespace files
