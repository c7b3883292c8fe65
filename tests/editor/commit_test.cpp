#include <gtest/gtest.h>

#include "editor/commit.h"
#include "editor_fixture.h"

namespace editor_tests {
namespace {

// What the alarm check saw when it ran: whether the line was still
// uncommitted proves it ran first.
int alarmChecks = 0;
bool lineDirtyAtCheck = false;
void recordedAlarmCheck(core::Program& p) {
  ++alarmChecks;
  lineDirtyAtCheck = p.editor.lineDirty;
}

class CommitTest : public EditorTest {
 protected:
  CommitTest() {
    alarmChecks = 0;
    lineDirtyAtCheck = false;
  }
};

TEST_F(CommitTest, TheAlarmCheckRunsFirstOnEveryCommitDirtyOrNot) {
  struct Case {
    bool dirty;
  };
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.dirty);
    setText({"one", "two"});
    p.checkAlarmDue = recordedAlarmCheck;
    alarmChecks = 0;
    placeCursor(3, 1);
    t.at(3, 1) = 'x';
    e.lineDirty = c.dirty;
    editor::commitLine(p);
    EXPECT_EQ(alarmChecks, 1);
    EXPECT_EQ(lineDirtyAtCheck, c.dirty);
    EXPECT_EQ(t.lineCount, c.dirty ? 3 : 2);
    EXPECT_FALSE(e.lineDirty);
  }
}

TEST_F(CommitTest, LeavingALineByKeyChecksTheAlarm) {
  setText({"one", "two"});
  p.checkAlarmDue = recordedAlarmCheck;
  keys.type("a").key(scan::kDown);
  run();
  EXPECT_GE(alarmChecks, 1);
  EXPECT_TRUE(lineDirtyAtCheck);
  EXPECT_EQ(line(1).substr(0, 1), "a");
}

TEST_F(CommitTest, WithoutAnAlarmCheckTheCommitStillRuns) {
  setText({"one"});
  placeCursor(2, 1);
  t.at(2, 1) = 'y';
  e.lineDirty = true;
  editor::commitLine(p);
  EXPECT_EQ(t.lineCount, 2);
  EXPECT_FALSE(e.lineDirty);
}

}  // namespace
}  // namespace editor_tests
