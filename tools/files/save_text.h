#pragma once
#include <string_view>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace files {

class TextWriter;

// The save step's own state.
struct SaveState {
  static constexpr core::Place kPlace = core::Place::saveState;
  // The text is cleared once saved (answer C, or a completed sectioned file).
  bool clearAfterSave = false;
};

SaveState& saveState(core::Program& p);

// The save step: writes the text to fileName (or appends the section to the
// section file), then completes a sectioned file and asks "Exit Veldrix?".
// With appendMode on it stops right after writing.  A text that holds only
// part of its file asks before it is written over that file; false when
// the user said no and nothing was written.
bool saveText(core::Program& p);
// The save step of Alt-G: appends the section in memory to the section
// file and stops there.
void saveSection(core::Program& p);
// Writes the marked block to a new file (replacing one of that name).
void saveBlock(core::Program& p, std::string_view path);
// Writes the unedited rest of the source file (the lines after the
// sections) to the section file being written, each line as read.
void copyRestOfFile(core::Program& p, TextWriter& out);

}  // namespace files
