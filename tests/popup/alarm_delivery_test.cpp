#include <string>
#include <vector>

#include "kernel/kernel_interface.h"
#include "pc/abi/key_stroke.h"
#include "tools/popup/alarm_mark.h"
#include "tools/popup/arm_next_alarm.h"
#include "tools/popup/deliver_alarm.h"
#include "popup_fixture.h"
#include "screen/color_scheme.h"
#include "screen/sounds.h"
#include "screen/status_line.h"
#include "screen/prompt_line.h"
#include "support/scripted_host.h"

namespace popup_tests {
namespace {

using namespace std::string_literals;

std::vector<std::string> slots(core::AlarmQueue& q) {
  std::vector<std::string> s;
  for (int i = 1; i <= core::AlarmQueue::kSlots; ++i) s.emplace_back(q.slot(i));
  return s;
}

TEST_F(PopUpTest, ArmingTakesSlotOneRotatesTheQueueAndDisarmsWhenItIsUsedUp) {
  queue().setSlot(1, "03/15 14:35 Dentist");
  queue().setSlot(2, "03/16 08:00 stuff:dir\r");
  alarm().alarmCount = 2;

  popup::armNextAlarm(p);
  EXPECT_EQ(alarm().alarmMonth, 3);
  EXPECT_EQ(alarm().alarmDay, 15);
  EXPECT_EQ(alarm().alarmHour, 14);
  EXPECT_EQ(alarm().alarmMinute, 35);
  EXPECT_EQ(alarm().armedNote, "Dentist");
  EXPECT_EQ(alarm().armedKeys, "");
  EXPECT_EQ(alarm().alarmCount, 1);
  EXPECT_EQ(alarmMark(), '\x01');
  EXPECT_EQ(slots(queue()), (std::vector<std::string>{"03/16 08:00 stuff:dir\r", "", "", "", "", "", "", "", "",
                                                     "03/15 14:35 Dentist"}));

  popup::armNextAlarm(p);
  EXPECT_EQ(alarm().armedKeys, "dir\r");
  EXPECT_EQ(alarm().armedNote, "");
  EXPECT_EQ(alarm().alarmCount, 0);
  EXPECT_EQ(queue().slot(9), "03/15 14:35 Dentist");
  EXPECT_EQ(queue().slot(10), "03/16 08:00 stuff:dir\r");

  popup::armNextAlarm(p);  // slot 1 is empty now: the earlier entries wait in the high slots
  EXPECT_EQ(alarm().alarmDay, 0);
  EXPECT_EQ(alarmMark(), ' ');
  EXPECT_EQ(alarm().alarmCount, 0);
}

TEST_F(PopUpTest, StuffAnywhereAfterColumnOneMakesAKeystrokeAlarmWithKeysFromColumn19) {
  struct Case {
    std::string entry, note, keys;
  };
  const Case cases[] = {
      {"03/15 14:35 buy stuff: milk", "", "uff: milk"},
      {"03/15 14:00 stuff:dir\r", "", "dir\r"},
      {"03/15 14:00 stuff:\0\x3b"s, "", "\0\x3b"s},
      {"stuff: at column 1", "lumn 1", ""},
      {"03/15 14:35 Dentist", "Dentist", ""},
  };
  for (const Case& c : cases) {
    queue().clear();
    queue().setSlot(1, c.entry);
    popup::armNextAlarm(p);
    EXPECT_EQ(alarm().armedNote.view(), c.note) << c.entry;
    EXPECT_EQ(alarm().armedKeys.view(), c.keys) << c.entry;
  }
}

// Arms a note alarm (or keys) for a day, hour and minute.
void armAt(PopUpRig& r, int16_t day, int16_t hour, int16_t minute, std::string keysToType = "") {
  r.alarm().hold(core::parseAlarmEntry("12/22 14:30 Meeting"));
  r.alarm().alarmDay = day;
  r.alarm().alarmHour = hour;
  r.alarm().alarmMinute = minute;
  r.alarm().armedKeys = keysToType;
}

class AlarmDueTest : public PopUpTest {
 protected:
  void armAt(int16_t day, int16_t hour, int16_t minute, std::string keysToType = "") {
    popup_tests::armAt(*this, day, hour, minute, keysToType);
  }
};

TEST(AlarmDue, TheLineCommitFiresOnTheAlarmsDayAndHourAtOrAfterItsMinute) {
  struct Case {
    int month, day, hour, minute;
    bool fires;
  };
  const Case cases[] = {
      {12, 22, 14, 30, true},  {12, 22, 14, 45, true},   {12, 22, 14, 59, true},
      {12, 22, 14, 29, false}, {12, 22, 15, 5, false},   {12, 23, 14, 45, false},
      {6, 22, 14, 45, true},  // the month is not compared
  };
  for (const Case& c : cases) {
    PopUpRig r({2026, c.month, c.day, c.hour, c.minute, 0, 0, 2});
    armAt(r, 22, 14, 30);
    r.keys.key(machine::scan::kSpace);
    const std::string when = std::to_string(c.month) + "/" + std::to_string(c.day) + " " +
                             std::to_string(c.hour) + ":" + std::to_string(c.minute);
    if (c.fires) {
      r.p.checkAlarmDue(r.p);  // the hook the line commit calls first
      EXPECT_EQ(r.alarm().alarmDay, 0) << when;
      EXPECT_EQ(r.p.data.get<kernel::KernelCallBlock>().kernelArg2, 7) << when;
    } else {
      EXPECT_NO_THROW(r.p.checkAlarmDue(r.p)) << when;
      EXPECT_EQ(r.alarm().alarmDay, 22) << when;
    }
  }
}

TEST_F(AlarmDueTest, ANoteRingsEverySecondUntilAKeyAndTheKeyIsDiscarded) {
  armAt(22, 10, 0);
  const screen::ColorScheme& c = screen::colors(p);
  f.pc.machine.ports().clearTones();
  std::vector<testing_support::ScreenShot> seen;
  keys.wait(2500).then([&] { seen.push_back(f.screen()); }).type("xy");
  popup::deliverAlarm(p);
  EXPECT_EQ(screen::waitForKey(p).character, 'y') << "x stopped the ringing and went nowhere";

  ASSERT_EQ(seen.size(), 1u);
  const testing_support::ScreenShot& s = seen[0];
  const int start = 43 - int(std::string("Meeting").size()) / 2;
  EXPECT_EQ(s.cells(25, start, start + 6), "Meeting");
  EXPECT_EQ(s.attr(25, start), c.normalAttr);
  EXPECT_EQ(s.cells(25, 1, 8), "10:00:02");
  EXPECT_EQ(s.attr(25, 30), c.highlightAttr) << "the rest of the row blanked in the highlight";
  EXPECT_EQ(s.cells(25, 9, start - 1), std::string(size_t(start - 9), ' '));

  const auto& tones = f.pc.machine.ports().tones();
  ASSERT_EQ(tones.size(), 3u) << "at 10:00:00, :01 and :02";
  for (const machine::Tone& t : tones) {
    EXPECT_EQ(t.frequency, 400);
    EXPECT_EQ(t.durationMs, 22) << "0.4 ticks";
  }
  EXPECT_EQ(alarmMark(), ' ');
}

TEST_F(AlarmDueTest, TheToneRisesWithTheNumAndCapsStateShownAndTheQuietOptionSilencesIt) {
  struct Case {
    uint8_t lockBits;
    bool quiet;
    int frequency;  // 0: no tone at all
  };
  const Case cases[] = {{0x20, false, 432}, {0x40, false, 464}, {0x60, false, 496}, {0x60, true, 0}};
  for (const Case& c : cases) {
    memory().write8(bda::kSegment, bda::kShiftFlags, c.lockBits);
    screen::showShiftState(p, c.lockBits);
    screen::sounds(p) = screen::SoundSettings{};
    if (c.quiet) screen::sounds(p).silence();
    armAt(22, 10, 0);
    f.pc.machine.ports().clearTones();
    keys.wait(100).type("x");
    popup::deliverAlarm(p);
    const auto& tones = f.pc.machine.ports().tones();
    if (c.frequency == 0) {
      EXPECT_TRUE(tones.empty());
    } else {
      ASSERT_EQ(tones.size(), 1u);
      EXPECT_EQ(tones[0].frequency, c.frequency);
    }
  }
}

TEST_F(AlarmDueTest, ADeliveredNoteWithAnEmptyQueueLeavesNothingArmed) {
  armAt(22, 10, 0);
  popup::setAlarmMark(p, true);
  keys.type("x");
  p.checkAlarmDue(p);
  EXPECT_EQ(alarm().alarmDay, 0);
  EXPECT_EQ(alarmMark(), ' ');
  // Nothing fires again: a second delivery would wait for a key the script does not have.
  EXPECT_NO_THROW(p.checkAlarmDue(p));
  EXPECT_NO_THROW(p.checkAlarmDue(p));
}

TEST_F(AlarmDueTest, AKeystrokeAlarmTypesItsKeysArmsTheNextAndGoesBackToSleep) {
  queue().setSlot(1, "12/23 09:00 Standup");
  armAt(22, 10, 0, "dir\r");
  p.checkAlarmDue(p);
  EXPECT_EQ(keysWaiting(), "dir\r");
  EXPECT_EQ(alarm().armedKeys, "");
  EXPECT_EQ(alarm().alarmDay, 23) << "the next entry armed";
  EXPECT_EQ(alarm().armedNote, "Standup");
  EXPECT_EQ(alarmMark(), '\x01');
}

}  // namespace
}  // namespace popup_tests
