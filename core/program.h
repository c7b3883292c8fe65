#pragma once
#include <cstdint>

#include "core/data_segment.h"
#include "core/editor_state.h"
#include "core/text_buffer.h"
#include "platform/platform.h"

namespace core {

// What every command works on: the platform operations and the records
// in the data segment.  TextBuffer and EditorState are at hand directly;
// every other record is data.get<Record>().
// The file operations' transfer buffer: a record of the data segment, so
// it moves with the image like every other.
struct FileWorkArea {
  uint8_t bytes[platform::Files::kWorkAreaBytes];
};

struct Program {
  Program(platform::Platform& p, uint16_t dataSegment)
      : platform(p), data(p.memory(), dataSegment), text(data.get<TextBuffer>()),
        editor(data.get<EditorState>()) {
    p.files.setWorkArea(machine::FarPtr{data.offsetOf<FileWorkArea>(), dataSegment});
  }
  Program(const Program&) = delete;

  platform::Platform& platform;
  DataSegment data;
  TextBuffer& text;
  EditorState& editor;
};

}  // namespace core
