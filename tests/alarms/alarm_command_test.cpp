#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/alarms/keystroke_capture.h"
#include "core/start_options.h"
#include "pc/abi/key_stroke.h"
#include "tools/popup/alarm_mark.h"
#include "popup/popup_fixture.h"
#include "screen/status_line.h"
#include "support/case_name.h"
#include "tools/files/name_field.h"

namespace alarms_tests {
namespace {

using namespace std::string_literals;
using popup_tests::PopUpRig;
namespace scan = machine::scan;

// 15 March, 14:00, resident (without the kernel underneath).
class AlarmCommandTest : public ::testing::Test, public PopUpRig {
 protected:
  AlarmCommandTest() : PopUpRig({2026, 3, 15, 14, 0, 0, 0, 0}) {}
  void run() { EXPECT_FALSE(f.resume().has_value()) << "the program ended"; }
  bool shown(const std::string& text) {
    for (const auto& s : keys.waits())
      for (const auto& row : s.rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // A file on drive C: (host side).
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(f.scratch) / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> slots() {
    std::vector<std::string> s;
    for (int i = 1; i <= core::AlarmQueue::kSlots; ++i) s.emplace_back(queue().slot(i));
    return s;
  }
};

struct EntryCase {
  const char* name;
  const char* waiting;  // slot 1 before, "" for an empty queue
  std::string script;   // after Alt-0 (and Enter at the edit-or-add question when something waits)
  std::string slot10;
  int16_t month, day, hour, minute;
  std::string note, keys;
};

class KeyboardEntry : public AlarmCommandTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeyboardEntry, ArmsTheEntryInSlotTen) {
  const EntryCase& c = GetParam();
  queue().setSlot(1, c.waiting);
  keys.alt('0');
  if (*c.waiting) keys.enter();
  keys.type(c.script);
  run();
  EXPECT_EQ(queue().slot(10), c.slot10);
  EXPECT_EQ(queue().slot(1), c.waiting) << "the waiting slots stay";
  EXPECT_EQ(alarm().alarmMonth, c.month);
  EXPECT_EQ(alarm().alarmDay, c.day);
  EXPECT_EQ(alarm().alarmHour, c.hour);
  EXPECT_EQ(alarm().alarmMinute, c.minute);
  EXPECT_EQ(alarm().armedNote.view(), c.note);
  EXPECT_EQ(alarm().armedKeys.view(), c.keys);
  EXPECT_EQ(alarmMark(), '\x01');
  EXPECT_FALSE(alarm().editingAlarms);
}

const EntryCase kEntryCases[] = {
    {"EnterTakesTodayAsTheDate", "", "\r14:35\r\rDentist\r", "03-15 14:35 Dentist", 3, 15, 14, 35, "Dentist", ""},
    {"WaitingEntriesStay", "04/01 09:00 Later", "\r14:35\r\rDentist\r", "03-15 14:35 Dentist", 3, 15, 14, 35,
     "Dentist", ""},
    {"StuffRecordsTheKeys", "", "\r14:35\r03/15\rstuff:\rdir\r~", "03/15 14:35 stuff:dir\r", 3, 15, 14, 35,
     "stuff:", "dir\r"},
    {"AShortTimeStartsAgain", "", "\r1:30\r\r14:35\r\rA\r", "03-15 14:35 A", 3, 15, 14, 35, "A", ""},
    {"AnHourAbove24StartsAgain", "", "\r25:00\r\r24:00\r\rA\r", "03-15 24:00 A", 3, 15, 24, 0, "A", ""},
    {"AMinuteAbove59StartsAgain", "", "\r10:60\r\r10:59\r\rA\r", "03-15 10:59 A", 3, 15, 10, 59, "A", ""},
    {"AMonthOutOfRangeAsksTheDateAgain", "", "\r08:00\r13/01\r03/16\rA\r", "03/16 08:00 A", 3, 16, 8, 0, "A", ""},
    {"ADayOutOfRangeAsksTheDateAgain", "", "\r08:00\r03/32\r03/31\rA\r", "03/31 08:00 A", 3, 31, 8, 0, "A", ""},
    {"EscapeAtTheNoteGoesBackToTheDate", "", "\r08:00\r03/16\r\x1b" "03/20\rA\r", "03/20 08:00 A", 3, 20, 8, 0,
     "A", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardEntry, ::testing::ValuesIn(kEntryCases),
                         testing_support::CaseName());

TEST_F(AlarmCommandTest, TheQuestionsAsTheyAreShown) {
  queue().setSlot(1, "04/01 09:00 Later");
  keys.alt('0').enter().enter().type("14:35\r").enter();
  run();
  EXPECT_TRUE(shown("Edit active alarms or Add alarm(s)? (e/A) "));
  EXPECT_TRUE(shown("File input or Keyboard entry? (f/K)  "));
  EXPECT_TRUE(shown("Time to pop up: (now 14:00) "));
  EXPECT_TRUE(shown("Date to pop up: (mm/dd - default: 03-15) "));
  EXPECT_TRUE(shown("Pop-up Note: "));
}

TEST_F(AlarmCommandTest, EscapeAtTheTimeOrTheDateLeavesTheArmedAlarmAsItWas) {
  for (const std::string script : {"\r\x1b", "\r14:35\r\x1b"}) {
    alarm().hold(core::parseAlarmEntry("03/16 09:00 stuff:ls\r"));
    queue().setSlot(10, "03/16 09:00 stuff:ls\r");
    keys.alt('0').enter().type(script);
    run();
    EXPECT_EQ(queue().slot(10), "03/16 09:00 stuff:ls\r");
    EXPECT_EQ(alarm().alarmDay, 16);
    EXPECT_EQ(alarm().alarmHour, 9);
    EXPECT_EQ(alarm().armedKeys, "ls\r");
    EXPECT_FALSE(alarm().editingAlarms);
  }
}

TEST_F(AlarmCommandTest, EmptyQueueGoesStraightToFileOrKeyboardAndAKeptTextStopsFileInput) {
  f.setText({"some text"});
  p.editor.fileChanged = true;
  keys.alt('0').type("f").enter();  // Enter at "Clear anyway?": keep the text
  run();
  EXPECT_FALSE(shown("Edit active alarms"));
  EXPECT_TRUE(shown("File input or Keyboard entry? (f/K)  "));
  EXPECT_TRUE(shown("Changes in file.  Clear anyway?  (y/N)"));
  EXPECT_FALSE(shown("Filename (default: VX-APPT.CAL):"));
  EXPECT_EQ(f.text(), std::vector<std::string>{"some text"}) << "nothing cleared";
  EXPECT_TRUE(p.editor.fileChanged);
  EXPECT_FALSE(alarm().editingAlarms);
}

// File input: every slot emptied, the appointment file's timed entries of
// the coming year queued, the first armed, the list shown for editing.
TEST_F(AlarmCommandTest, FileInputQueuesTheTimedAppointmentsAndShowsTheList) {
  queue().setSlot(10, "03/15 15:00 armed before");
  queue().setSlot(2, "03/16 08:00 old");
  writeFile("vx-holid.ays", "");
  writeFile("VX-APPT.CAL", "03/20 09:00 Dentist\r\nfree text\r\n12/24 18:00 Presents\r\n03/01 08:00 Past\r\n");
  keys.alt('0').type("a").type("f").enter();  // add, file input, the default file
  run();
  EXPECT_TRUE(shown("Filename (default: VX-APPT.CAL):"));
  EXPECT_TRUE(alarm().editingAlarms);
  EXPECT_EQ(f.line(1), "03/20 09:00 Dentist") << "the armed entry heads the list";
  EXPECT_EQ(f.line(2), "12/24 18:00 Presents");
  for (int i = 3; i <= 10; ++i) EXPECT_EQ(f.line(i), "") << i;
  EXPECT_EQ(alarm().alarmMonth, 3);
  EXPECT_EQ(alarm().alarmDay, 20);
  EXPECT_EQ(alarm().alarmHour, 9);
  EXPECT_EQ(screen::statusLine(p).view().substr(47, 22), "* * EDITING ALARMS * *");
}

TEST_F(AlarmCommandTest, FileInputInSortingModeQueuesWithoutArming) {
  p.data.get<core::StartOptions>().reminderSort = true;
  writeFile("vx-holid.ays", "");
  writeFile("MINE.CAL", "03/20 09:00 Dentist\r\n");
  keys.alt('0').type("f").type("MINE.CAL").enter();
  run();
  EXPECT_EQ(f.line(1), "") << "nothing armed";
  EXPECT_EQ(f.line(2), "03/20 09:00 Dentist");
  EXPECT_FALSE(alarm().armed());
}

TEST_F(AlarmCommandTest, EscapeAtTheFileNameLeavesEverySlotEmpty) {
  queue().setSlot(1, "03/16 08:00 old");
  queue().setSlot(10, "03/15 15:00 armed before");
  keys.alt('0').type("a").type("f").escape();
  run();
  EXPECT_EQ(slots(), std::vector<std::string>(10, ""));
  EXPECT_FALSE(alarm().editingAlarms);
}

TEST_F(AlarmCommandTest, StuffOnTheCursorLineRecordsKeysAfterIt) {
  f.setText({"10:00 stuff:", "next"});
  keys.alt('0').type("dir\r~");
  run();
  EXPECT_EQ(f.line(1), "10:00 stuff:dir\r");
  EXPECT_EQ(p.text.usedLength[1], 16);
  EXPECT_TRUE(shown("Enter up to 15 characters. Enter tilde (~) when done. "));
  EXPECT_EQ(queue().slot(10), "") << "no alarm made";
}

TEST_F(AlarmCommandTest, StuffBeyondColumn69RecordsNothing) {
  f.setText({std::string(69, '.') + "stuff:"});
  keys.alt('0');
  run();
  EXPECT_EQ(f.line(1), std::string(69, '.') + "stuff:");
  EXPECT_FALSE(shown("Enter up to 15 characters."));
  EXPECT_FALSE(shown("File input or Keyboard entry?")) << "the command stops there";
}

TEST(AlarmCommand, NotResidentRefuses) {
  PopUpRig r({2026, 3, 15, 14, 0, 0, 0, 0}, false);
  r.keys.alt('0');
  EXPECT_FALSE(r.f.resume().has_value());
  bool shown = false;
  for (const auto& s : r.keys.waits()) shown = shown || s.row(25).find("Veldrix was not loaded as a pop-up.") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(r.alarm().editingAlarms);
}

TEST(AlarmCommand, CaptureStopsAtFifteenCharacters) {
  struct Case {
    std::function<void(testing_support::ScriptedHost&)> script;
    std::string keys;
  };
  const Case cases[] = {
      {[](auto& k) { k.type("abcdefghijklmnop"); }, "abcdefghijklmno"},
      {[](auto& k) { k.type("abcdefghijklmn").key(scan::kF1).type("z"); }, "abcdefghijklmn\0\x3b"s},
      {[](auto& k) { k.type("ab~cd"); }, "ab"},
      {[](auto& k) { k.type("~"); }, ""},
  };
  for (const Case& c : cases) {
    PopUpRig r;
    c.script(r.keys);
    EXPECT_EQ(alarms::captureKeystrokes(r.p), c.keys);
  }
}

// The title covers all 27 columns of the file field: nothing of a longer
// name before it is left at the field's end.
TEST_F(AlarmCommandTest, TheEditViewsTitleFillsTheWholeFileField) {
  files::showNameField(p, "C:\\FOLDER\\SUBFOLD\\NOTES.TXT");
  ASSERT_EQ(std::string(screen::statusLine(p).view().substr(47, 27)), "C:\\FOLDER\\SUBFOLD\\NOTES.TXT");
  queue().setSlot(1, "03/16 08:00 Gym");
  alarm().alarmCount = 1;
  keys.alt('0').type("e");
  run();
  EXPECT_TRUE(alarm().editingAlarms);
  EXPECT_EQ(std::string(screen::statusLine(p).view().substr(47, 28)), "* * EDITING ALARMS * *     W");
}

TEST_F(AlarmCommandTest, TheEditViewShowsTheArmedEntryFirstAndAltXTakesTheLinesBack) {
  queue().setSlot(10, "03/15 14:35 Dentist");
  queue().setSlot(1, "03/16 08:00 Gym");
  queue().setSlot(2, "03/17 08:00 stuff:ls\r");
  alarm().hold(core::parseAlarmEntry("03/15 14:35 Dentist"));
  alarm().alarmCount = 2;
  keys.alt('0').type("e");
  run();
  EXPECT_EQ(f.text(), (std::vector<std::string>{"03/15 14:35 Dentist", "03/16 08:00 Gym", "03/17 08:00 stuff:ls\r", "",
                                               "", "", "", "", "", ""}));
  EXPECT_EQ(std::string(screen::statusLine(p).view().substr(47, 26)), "* * EDITING ALARMS * *    ");
  EXPECT_TRUE(alarm().editingAlarms);

  // The first line goes: Gym is armed next, the keystroke alarm waits.
  keys.alt('d').alt('x');
  run();
  EXPECT_FALSE(alarm().editingAlarms);
  EXPECT_EQ(alarm().armedNote, "Gym");
  EXPECT_EQ(alarm().alarmDay, 16);
  EXPECT_EQ(slots(), (std::vector<std::string>{"03/17 08:00 stuff:ls\r", "", "", "", "", "", "", "", "",
                                              "03/16 08:00 Gym"}));
  EXPECT_EQ(f.text(), std::vector<std::string>{""}) << "the text is cleared";
}

TEST_F(AlarmCommandTest, DeletingEveryLineThenAltXEmptiesTheQueueAndDisarms) {
  queue().setSlot(10, "03/15 14:35 Dentist");
  queue().setSlot(1, "03/16 08:00 Gym");
  alarm().hold(core::parseAlarmEntry("03/15 14:35 Dentist"));
  popup::setAlarmMark(p, true);
  keys.alt('0').type("e");
  for (int i = 0; i < 10; ++i) keys.alt('d');
  keys.alt('x');
  run();
  EXPECT_EQ(slots(), std::vector<std::string>(10));
  EXPECT_EQ(alarm().alarmDay, 0);
  EXPECT_EQ(alarm().alarmCount, 0);
  EXPECT_EQ(alarmMark(), ' ');
}

TEST_F(AlarmCommandTest, LeavingTheEditViewWithAltQKeepsTheQueue) {
  queue().setSlot(10, "03/15 14:35 Dentist");
  keys.alt('0').type("e").alt('d').alt('q');
  run();
  EXPECT_FALSE(alarm().editingAlarms);
  EXPECT_EQ(queue().slot(10), "03/15 14:35 Dentist");
  EXPECT_EQ(f.text(), std::vector<std::string>{""});
}

TEST_F(AlarmCommandTest, AChangedTextKeptAtTheClearQuestionShowsNoList) {
  f.setText({"my text"});
  p.editor.fileChanged = true;
  queue().setSlot(10, "03/15 14:35 Dentist");
  keys.alt('0').type("e").type("n");
  run();
  EXPECT_TRUE(shown("Changes in file.  Clear anyway?  (y/N)"));
  EXPECT_EQ(f.text(), std::vector<std::string>{"my text"});
  EXPECT_FALSE(alarm().editingAlarms);
}

}  // namespace
}  // namespace alarms_tests
