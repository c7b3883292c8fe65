#pragma once
#include <cstdint>

#include "core/data_segment.h"
#include "core/editor_state.h"
#include "core/text_buffer.h"
#include "platform/platform.h"

namespace core {

// What every command works on: the platform operations and the records
// in the data segment.  TextBuffer and EditorState are at hand directly;
// every other record is data.get<Record>(), at its place in
// core/data_segment_layout.h.
// The file operations' transfer buffer: a record of the data segment, so
// it moves with the image like every other.
struct FileWorkArea {
  static constexpr Place kPlace = Place::fileWorkArea;
  uint8_t bytes[platform::Files::kWorkAreaBytes];
};

struct Program {
  Program(platform::Platform& p, uint16_t dataSegment)
      : platform(p), data(p.memory(), dataSegment), text(data.get<TextBuffer>()),
        editor(data.get<EditorState>()) {
    data.get<FileWorkArea>();
    p.files.setWorkArea(machine::FarPtr{DataSegment::offsetOf<FileWorkArea>(), dataSegment});
  }
  Program(const Program&) = delete;

  platform::Platform& platform;
  DataSegment data;
  TextBuffer& text;
  EditorState& editor;

  // Calls a lower layer makes into a tool above it, set by the program's
  // start-up; while one is empty its step is left out.
  // The armed alarm's check while awake: the first step of commitLine.
  void (*checkAlarmDue)(Program& p) = nullptr;
  // Alt-X in the quit dialogue: hands the alarm list back to the queue when
  // it is being edited in the buffer and says so (the dialogue then ends);
  // false when it is not.
  bool (*finishAlarmEdit)(Program& p) = nullptr;
};

}  // namespace core
