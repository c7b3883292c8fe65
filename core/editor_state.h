#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"
#include "core/text_buffer.h"

namespace core {

// Cursor, window, margins, modes and block marks of the editor.
struct EditorState {
  static constexpr Place kPlace = Place::editorState;
  static constexpr int pageLines = 24;
  // The last window top: its window ends at the limit marker line.
  static constexpr int lastTopLine = TextBuffer::kMarkerLine - pageLines + 1;

  int16_t cursorLine = 1;
  int16_t cursorColumn = 1;
  int16_t topLine = 1;
  int16_t bottomLine = 24;
  int16_t leftMargin = 1;
  int16_t rightMargin = 80;
  bool insertMode = false;
  bool wordWrap = true;
  bool autoIndent = true;
  bool autoCapitalize = false;
  bool lineDirty = false;
  bool fileChanged = false;
  bool appendMode = false;
  int16_t lineDrawSet = 0;
  int16_t blockStartLine = 0;
  int16_t blockEndLine = 0;
  int16_t blockLeftColumn = 0;
  int16_t blockRightColumn = 0;
  FixedString<80> fileName;
  // Set by the key dispatch, read by the main loop and line drawing.
  int16_t lastScanCode = 0;
};

}  // namespace core
