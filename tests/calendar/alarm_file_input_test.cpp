#include "tools/calendar/alarm_file_input.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "calendar_fixture.h"
#include "tools/files/data_file.h"

namespace calendar_tests {
namespace {

class AlarmFileInputTest : public CalendarTest {
 protected:
  AlarmFileInputTest() {
    core::AlarmQueue& q = core::alarmQueue(p);
    for (int i = 1; i <= 10; ++i) q.setSlot(i, "03/1" + std::to_string(i % 10) + " 08:00 old");
    core::alarmState(p).alarmCount = 9;
    writeFile("vx-holid.ays", "");
  }
  bool input(bool sorting = false) {
    bool shown = false;
    call([&] { shown = calendar::alarmFileInput(p, sorting); });
    return shown;
  }
  bool queueEmpty() {
    for (int i = 1; i <= 10; ++i)
      if (!core::alarmQueue(p).isEmpty(i)) return false;
    return core::alarmState(p).alarmCount == 0;
  }
};

TEST_F(AlarmFileInputTest, TheDefaultFileGivesTheTimedEntriesOfAYear) {
  std::filesystem::create_directory(std::filesystem::path(f.scratch) / "data");
  files::DataDirectory& d = files::dataDirectoryRecord(p);
  d.dir = "C:\\DATA\\";
  d.chosen = true;
  writeFile("data/VX-APPT.CAL", crlf({"12/24/89 18:00 Presents", "03/20/89 Tax", "04/01/90 09:00 Too late"}));
  keys.enter();
  EXPECT_TRUE(input());
  EXPECT_TRUE(shownAnywhereOnRow(25, "Filename (default: VX-APPT.CAL):"));
  EXPECT_EQ(p.editor.fileName.view(), "C:\\DATA\\VX-APPT.CAL");
  // Every old entry went; the one found is armed.
  EXPECT_EQ(core::alarmQueue(p).slot(10), "12/24 18:00 Presents");
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(core::alarmQueue(p).isEmpty(i)) << i;
  EXPECT_EQ(core::alarmState(p).alarmMonth, 12);
  EXPECT_EQ(core::alarmState(p).alarmDay, 24);
}

TEST_F(AlarmFileInputTest, ATypedNameIsTakenAsItStands) {
  writeFile("MINE.CAL", crlf({"10:30 Standup"}));
  keys.type("MINE.CAL").enter();
  EXPECT_TRUE(input());
  EXPECT_EQ(core::alarmQueue(p).slot(10), "03/15 10:30 Standup");
}

TEST_F(AlarmFileInputTest, EscapeAtTheNameLeavesTheQueueEmpty) {
  keys.escape();
  EXPECT_FALSE(input());
  EXPECT_TRUE(queueEmpty());
}

TEST_F(AlarmFileInputTest, AChangedTextThatIsKeptChangesNothing) {
  setText({"unsaved"});
  p.editor.fileChanged = true;
  keys.enter();  // keep the text
  EXPECT_FALSE(input());
  EXPECT_FALSE(shownAnywhereOnRow(25, "Filename"));
  EXPECT_EQ(core::alarmState(p).alarmCount, 9);
  EXPECT_EQ(line(1), "unsaved");
}

}  // namespace
}  // namespace calendar_tests
