#pragma once
#include <cstdint>

#include "tools/config/key_file.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace config {

// The files of the 40 function-key combinations and the key file they
// were read from (a record of the data segment; it lives as long as the
// program).
struct FunctionKeyFiles {
  static constexpr core::Place kPlace = core::Place::keyFiles;
  // Slot n at [n - 1]; "" until a key file names one.
  core::FixedString<80> functionKeyFiles[kFunctionKeySlots];
  core::FixedString<80> keyFileName;
  // Where the last key file or named file was found.
  core::FixedString<128> lookupDir;
  bool slotIsKeyFile = false;
  // The key file whose assignments are in force; "" before the first.
  core::FixedString<80> keysReadFrom;
};

FunctionKeyFiles& functionKeyFiles(core::Program& p);

// F1-F10, Shift-, Ctrl- and Alt-F1-F10 (scan codes 59-68 and 84-113):
// loads the file the key's slot names, after reading "VELDRIX.KEY" (F1,
// and any key whose slot is still empty) or the ".VXK" key file the slot
// names.  A changed text is asked about first, unless it is a key file.
void functionKeyCommand(core::Program& p, uint8_t scanCode);

}  // namespace config
