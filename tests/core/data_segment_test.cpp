#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/data_segment.h"
#include "core/editor_state.h"
#include "core/text_buffer.h"
#include "pc/hardware/memory.h"

namespace {

constexpr uint16_t kSegment = 0x2000;

// Records of this test in two of the reserved places.
struct LockRecord {
  static constexpr core::Place kPlace = core::Place::screenLock;
  int16_t tries = 3;
  char password[16] = {};
};
struct OtherLockRecord {
  static constexpr core::Place kPlace = core::Place::screenLock;
  int16_t value = 7;
};
struct OptionsRecord {
  static constexpr core::Place kPlace = core::Place::options;
  int16_t hotKey = 18;
};

// Where a record stands in the segment of a memory.
uint16_t offsetIn(machine::Memory& m, const void* record) {
  return uint16_t(static_cast<const uint8_t*>(record) - m.at(kSegment, 0));
}

class DataSegmentTest : public ::testing::Test {
 protected:
  // On the heap: the memory is a megabyte.
  std::unique_ptr<machine::Memory> memory = std::make_unique<machine::Memory>();
  core::DataSegment data{*memory, kSegment};
};

// The place of a record must not depend on which command touched it first:
// a dump taken after any run reads the same.
TEST_F(DataSegmentTest, PlacesDoNotDependOnTheOrderOfFirstUse) {
  auto otherMemory = std::make_unique<machine::Memory>();
  core::DataSegment other(*otherMemory, kSegment);
  LockRecord& lockFirst = data.get<LockRecord>();
  OptionsRecord& optionsSecond = data.get<OptionsRecord>();
  core::EditorState& editorThird = data.get<core::EditorState>();
  core::EditorState& editorFirst = other.get<core::EditorState>();
  OptionsRecord& optionsThen = other.get<OptionsRecord>();
  LockRecord& lockLast = other.get<LockRecord>();

  struct Seen {
    const void *one, *other;
    uint16_t declared;
  };
  for (Seen p : {Seen{&lockFirst, &lockLast, core::spanOf(core::Place::screenLock).offset},
                 Seen{&optionsSecond, &optionsThen, core::spanOf(core::Place::options).offset},
                 Seen{&editorThird, &editorFirst, core::spanOf(core::Place::editorState).offset}}) {
    EXPECT_EQ(offsetIn(*memory, p.one), p.declared);
    EXPECT_EQ(offsetIn(*otherMemory, p.other), p.declared);
  }
}

TEST_F(DataSegmentTest, ARecordLivesInTheSimulatedMemoryAtItsPlace) {
  core::EditorState& e = data.get<core::EditorState>();
  e.cursorColumn = 0x1234;
  const uint16_t at = core::DataSegment::offsetOf<core::EditorState>() + offsetof(core::EditorState, cursorColumn);
  EXPECT_EQ(memory->read16(kSegment, at), 0x1234);
  // And the text buffer's last line ends before the next place begins.
  core::TextBuffer& t = data.get<core::TextBuffer>();
  EXPECT_EQ(offsetIn(*memory, &t), core::spanOf(core::Place::textBuffer).offset);
  EXPECT_LE(core::spanOf(core::Place::textBuffer).offset + sizeof(core::TextBuffer),
            core::spanOf(core::Place::editorState).offset);
}

// Defaults on first use over whatever the memory held; never again after.
TEST_F(DataSegmentTest, FirstUseSetsTheDefaultsOnceOverOldBytes) {
  std::memset(memory->at(kSegment, core::spanOf(core::Place::screenLock).offset), 0xEE, sizeof(LockRecord));
  LockRecord& lock = data.get<LockRecord>();
  EXPECT_EQ(lock.tries, 3);
  EXPECT_EQ(lock.password[0], 0);
  lock.tries = 1;
  EXPECT_EQ(data.get<LockRecord>().tries, 1);
}

// Two records naming one place would silently share its bytes.
TEST_F(DataSegmentTest, ASecondRecordInAHeldPlaceIsRefused) {
  LockRecord& lock = data.get<LockRecord>();
  lock.tries = 2;
  EXPECT_THROW(data.get<OtherLockRecord>(), std::logic_error);
  EXPECT_EQ(data.get<LockRecord>().tries, 2);
}

}  // namespace
