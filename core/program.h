#pragma once
#include <cstdint>

#include "core/data_segment.h"
#include "core/editor_state.h"
#include "core/text_buffer.h"
#include "platform/machine/machine.h"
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
      : platform(p), data(p.machine.memory(), dataSegment), text(data.get<TextBuffer>()),
        editor(data.get<EditorState>()) {
    p.files.setWorkArea(machine::FarPtr{data.offsetOf<FileWorkArea>(), dataSegment});
  }
  Program(const Program&) = delete;

  platform::Platform& platform;
  DataSegment data;
  TextBuffer& text;
  EditorState& editor;

  // Calls into layers above the one that needs them, set at start-up:
  // the line commit's alarm check (the pop-up cycle) and the quit
  // dialogue's Alt-X while the alarm list is edited (the alarm list).
  void (*checkAlarmDue)(Program&) = nullptr;
  void (*finishAlarmEdit)(Program&) = nullptr;
};

}  // namespace core
