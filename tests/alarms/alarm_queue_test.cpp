#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "tools/popup/alarm_mark.h"
#include "screen/status_line.h"
#include "support/program_fixture.h"

namespace core {
namespace {

class AlarmQueueTest : public ::testing::Test {
 protected:
  testing_support::ProgramFixture f;
  AlarmQueue& queue = alarmQueue(f.program);
  AlarmState& state = alarmState(f.program);

  // Slots 1 to 10 as texts.
  std::vector<std::string> slots() const {
    std::vector<std::string> s;
    for (int i = 1; i <= AlarmQueue::kSlots; ++i) s.emplace_back(queue.slot(i));
    return s;
  }
  // Entries that will be armed one after the other: slots 1-9 up to the
  // first empty one (used entries left in the high slots do not count).
  int waitingCount() const {
    int n = 0;
    while (n < AlarmQueue::kWaitingSlots && !queue.isEmpty(n + 1)) ++n;
    return n;
  }
  // The highest non-empty slot, 0 when all are empty.
  int lastUsedSlot() const {
    for (int i = AlarmQueue::kSlots; i >= 1; --i)
      if (!queue.isEmpty(i)) return i;
    return 0;
  }
};

TEST_F(AlarmQueueTest, StartsEmptyInTheDataSegment) {
  EXPECT_EQ(slots(), std::vector<std::string>(10));
  EXPECT_EQ(state.alarmCount, 0);
  EXPECT_FALSE(state.armed());
  EXPECT_EQ(&alarmQueue(f.program), &queue);
  EXPECT_EQ(&alarmState(f.program), &state);
}

TEST_F(AlarmQueueTest, AppendedEntriesKeepTheirOrderAndTheEleventhIsIgnored) {
  for (int i = 1; i <= 10; ++i)
    EXPECT_TRUE(appendAlarm(queue, state, "03/" + std::to_string(10 + i) + " 10:00 n" + std::to_string(i)));
  EXPECT_FALSE(appendAlarm(queue, state, "03/30 10:00 eleven"));
  EXPECT_EQ(state.alarmCount, 10);
  std::vector<std::string> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back("03/" + std::to_string(10 + i) + " 10:00 n" + std::to_string(i));
  EXPECT_EQ(slots(), expected);
}

TEST_F(AlarmQueueTest, ArmingEveryEntryLeavesSlotOneEmpty) {
  for (const char* e : {"03/15 10:00 A", "03/15 11:00 B", "03/15 12:00 C"}) appendAlarm(queue, state, e);
  EXPECT_EQ(waitingCount(), 3);
  std::vector<std::string> armed;
  while (!queue.isEmpty(1)) {
    armed.emplace_back(queue.slot(1));
    queue.rotate();
    EXPECT_EQ(waitingCount(), 3 - int(armed.size()));
    EXPECT_EQ(queue.slot(AlarmQueue::kArmedSlot), armed.back());
  }
  EXPECT_EQ(armed, (std::vector<std::string>{"03/15 10:00 A", "03/15 11:00 B", "03/15 12:00 C"}));
  EXPECT_EQ(slots(), (std::vector<std::string>{"", "", "", "", "", "", "", "03/15 10:00 A", "03/15 11:00 B",
                                               "03/15 12:00 C"}));
  EXPECT_EQ(waitingCount(), 0);  // slots 8 and 9 hold used entries, slot 1 is empty
  EXPECT_EQ(lastUsedSlot(), 10);
}

TEST_F(AlarmQueueTest, RotationMovesEveryOtherSlotUpByOne) {
  for (int i = 1; i <= 10; ++i) queue.setSlot(i, std::string(1, char('a' + i - 1)));
  queue.rotate();
  EXPECT_EQ(slots(), (std::vector<std::string>{"b", "c", "d", "e", "f", "g", "h", "i", "j", "a"}));
}

TEST_F(AlarmQueueTest, SlotsHoldEightyCharactersAndClearEmptiesAllTen) {
  queue.setSlot(1, std::string(85, 'x'));
  EXPECT_EQ(queue.slot(1), std::string(80, 'x'));
  queue.setSlot(10, "03/15 14:35 Dentist");
  EXPECT_EQ(lastUsedSlot(), 10);
  queue.clear();
  EXPECT_EQ(slots(), std::vector<std::string>(10));
  EXPECT_EQ(lastUsedSlot(), 0);
}

TEST_F(AlarmQueueTest, ArmedStateTakesAnEntry) {
  state.hold(parseAlarmEntry("03/15 14:35 Dentist"));
  EXPECT_TRUE(state.armed());
  EXPECT_EQ(state.alarmMonth, 3);
  EXPECT_EQ(state.alarmDay, 15);
  EXPECT_EQ(state.alarmHour, 14);
  EXPECT_EQ(state.alarmMinute, 35);
  EXPECT_EQ(state.armedNote, "Dentist");
  EXPECT_EQ(state.armedKeys, "");
  state.hold(parseAlarmEntry("03/16 08:00 stuff:dir\r"));
  EXPECT_EQ(state.armedNote, "");
  EXPECT_EQ(state.armedKeys, "dir\r");
}

TEST_F(AlarmQueueTest, AlarmMarkInStatusColumn80) {
  screen::StatusLine& s = screen::statusLine(f.program);
  popup::setAlarmMark(f.program, true);
  EXPECT_EQ(s.text[screen::status::kAlarmMark - 1], '\x01');
  popup::setAlarmMark(f.program, false);
  EXPECT_EQ(s.text[screen::status::kAlarmMark - 1], ' ');
}

}  // namespace
}  // namespace core
