#include <algorithm>
#include <string>
#include <vector>

#include "tools/alarms/screen_lock.h"
#include "pc/abi/key_stroke.h"
#include "popup/popup_fixture.h"
#include "screen/sounds.h"

namespace alarms_tests {
namespace {

using popup_tests::PopUpRig;
namespace scan = machine::scan;

constexpr const char* kMessage = "     Machine is in use. Do not touch.    ";

class ScreenLockTest : public ::testing::Test, public PopUpRig {
 protected:
  alarms::LockState& lock() { return p.data.get<alarms::LockState>(); }
  // Runs the lock on the script; true when it returned (unlocked).
  bool runLock() {
    try {
      alarms::screenLockCommand(p);
      return true;
    } catch (const testing_support::ScriptFinished&) {
      return false;
    }
  }
  bool shownOnRow25(const std::string& text) {
    for (const auto& s : keys.waits())
      if (s.row(25).find(text) != std::string::npos) return true;
    return false;
  }
  // How often the bytes stand in the data segment and the BIOS data area.
  int copiesInMemory(const std::string& bytes) {
    int n = 0;
    for (auto [segment, size] : {std::pair<uint16_t, uint32_t>{p.data.segment(), 0x10000}, {0x0040, 0x100}}) {
      const uint8_t* at = memory().at(segment, 0);
      std::string_view all(reinterpret_cast<const char*>(at), size);
      for (size_t i = all.find(bytes); i != std::string_view::npos; i = all.find(bytes, i + 1)) ++n;
    }
    return n;
  }
};

TEST_F(ScreenLockTest, TheMessageStandsOnRow12InColumns21To61WithTheCursorHidden) {
  testing_support::ScreenShot s;
  keys.enter().then([&] { s = f.screen(); }, 5);
  EXPECT_FALSE(runLock());
  EXPECT_EQ(s.cells(12, 21, 61), kMessage);
  EXPECT_EQ(s.row(12).size(), 57u) << "nothing else on the row";
  for (int row = 1; row <= 25; ++row)
    if (row != 12) {
      EXPECT_EQ(s.row(row), "") << "row " << row;
    }
  EXPECT_FALSE(s.cursor.visible);
}

TEST_F(ScreenLockTest, LettersMoveOneRowDownAtATimeWrappingFrom25To1UntilAllStandOnTheTarget) {
  // Sampled every 100 ms; a step pauses at least 8 ticks, so no sample misses a move.
  std::vector<int16_t> rows(42, 12);
  bool wrapped = false, badMove = false, allOnFirstTarget = false;
  int moves = 0, firstNewTarget = 0;
  std::string row11;
  keys.enter();
  for (int i = 0; i < 12000; ++i)
    keys.then([&] {
      const alarms::LockState& l = lock();
      if (firstNewTarget || l.targetRow == 0) return;
      if (l.targetRow != 11) {
        // The first new target: the samples before it saw every letter on row 11.
        firstNewTarget = l.targetRow;
        allOnFirstTarget = std::all_of(rows.begin() + 1, rows.end(), [](int16_t r) { return r == 11; });
        return;
      }
      int changed = 0;
      for (int k = 1; k <= 41; ++k) {
        if (l.letterRow[k] == rows[size_t(k)]) continue;
        ++changed;
        ++moves;
        if (rows[size_t(k)] == 25 && l.letterRow[k] == 1)
          wrapped = true;
        else if (l.letterRow[k] != rows[size_t(k)] + 1)
          badMove = true;
        rows[size_t(k)] = l.letterRow[k];
      }
      if (changed > 1) badMove = true;
      row11 = f.screen().cells(11, 21, 61);
    }, 100);
  runLock();
  EXPECT_FALSE(badMove) << "one letter, one row down, per step";
  EXPECT_TRUE(wrapped) << "row 25 goes to row 1";
  ASSERT_NE(firstNewTarget, 0) << "the first target was never reached";
  EXPECT_TRUE(allOnFirstTarget) << "a new target only once every letter stands on the old one";
  EXPECT_EQ(moves, 41 * 24) << "from row 12 down round to row 11";
  EXPECT_EQ(row11, kMessage) << "the message re-forms on the target row";
  EXPECT_GE(firstNewTarget, 1);
  EXPECT_LE(firstNewTarget, 25);
}

// The lock reads the keyboard after each step's pause (up to a second), so
// a script waits that long between a key and the answer it opens.
constexpr int64_t kStep = 1500;

TEST_F(ScreenLockTest, TwoIdenticalWaitingKeysAreIgnoredAndTheNextKeyAsksThePassword) {
  bool askedAfterTwins = true;
  keys.type("pw\r").wait(3000).type("a").key(scan::kA, 0, 0).wait(3000);
  keys.then([&] { askedAfterTwins = shownOnRow25("Enter password: "); });
  keys.type("b").wait(kStep).type("pw\r");
  EXPECT_TRUE(runLock());
  EXPECT_FALSE(askedAfterTwins) << "a and a read together are equal";
  EXPECT_TRUE(shownOnRow25("Enter password: "));
}

TEST(ScreenLock, AnEmptyPasswordUnlocksAndAWrongOneBeepsTwice) {
  struct Case {
    std::string password, wrong;
  };
  for (const Case& c : {Case{"", "x"}, Case{"s3cr3t", "s3cr3"}, Case{"s3cr3t", ""}}) {
    PopUpRig r;
    machine::Ports& ports = r.f.pc.machine.ports();
    long beeps = -1;
    r.keys.type(c.password + "\r").wait(2000).type("k").wait(kStep).type(c.wrong + "\r").wait(500);
    r.keys.then([&] {
      beeps = std::count_if(ports.tones().begin(), ports.tones().end(),
                            [](const machine::Tone& t) { return t.frequency == 880; });
    });
    r.keys.type("k").wait(kStep).type(c.password + "\r");
    ports.clearTones();
    EXPECT_NO_THROW(alarms::screenLockCommand(r.p)) << "'" << c.password << "' did not unlock";
    EXPECT_EQ(beeps, 2) << "after the wrong answer '" << c.wrong << "'";
  }
}

TEST(ScreenLock, TheQuietOptionSilencesTheBeeps) {
  PopUpRig r;
  screen::sounds(r.p).silence();
  r.keys.type("pw\r").wait(2000).type("k").wait(kStep).type("no\r").wait(500).type("k").wait(kStep).type("pw\r");
  r.f.pc.machine.ports().clearTones();
  alarms::screenLockCommand(r.p);
  EXPECT_TRUE(r.f.pc.machine.ports().tones().empty());
}

TEST_F(ScreenLockTest, EscapeAtTheFirstQuestionStillLocksWithWhatWasTyped) {
  keys.type("pw").escape().wait(2000).type("k").wait(kStep).type("pw\r");
  EXPECT_TRUE(runLock());
  EXPECT_TRUE(shownOnRow25("Enter password for restoring machine: "));
  EXPECT_TRUE(shownOnRow25("Enter password: "));
  EXPECT_FALSE(shownOnRow25("pw")) << "the typed characters are masked";
}

TEST_F(ScreenLockTest, ThePasswordIsWipedFromMemoryOnceTheLockEnds) {
  int whileLocked = -1, lineZeroCopies = -1;
  keys.type("s3cr3t\r").wait(1500).then([&] {
    whileLocked = copiesInMemory("s3cr3t");
    lineZeroCopies = int(std::string(p.text.line(0)).find("s3cr3t") != std::string::npos);
  });
  keys.type("k").wait(kStep).type("s3cr3t\r");
  EXPECT_TRUE(runLock());
  EXPECT_EQ(whileLocked, 1) << "only the lock's own record holds it";
  EXPECT_EQ(lineZeroCopies, 0) << "the prompt's line 0 was wiped";
  EXPECT_EQ(copiesInMemory("s3cr3t"), 0);
  EXPECT_EQ(lock().lockPassword.length, 0);
  for (char c : lock().lockPassword.chars) EXPECT_EQ(c, '\0');
}

TEST_F(ScreenLockTest, TheEditorComesBackExactlyAsItWas) {
  f.setText({"first line", "second line"});
  p.editor.cursorLine = 2;
  p.editor.cursorColumn = 5;
  keys.wait(10);
  EXPECT_FALSE(f.resume().has_value());
  const testing_support::ScreenShot before = f.screen();
  keys.alt('9').type("\r").wait(2000).type("k").wait(kStep).type("\r").wait(10);
  EXPECT_FALSE(f.resume().has_value());
  const testing_support::ScreenShot after = f.screen();
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.attrs, before.attrs);
  EXPECT_EQ(after.cursor.row, before.cursor.row);
  EXPECT_EQ(after.cursor.column, before.cursor.column);
  EXPECT_TRUE(after.cursor.visible);
  EXPECT_EQ(f.text(), (std::vector<std::string>{"first line", "second line"})) << "nothing typed reached the text";
}

}  // namespace
}  // namespace alarms_tests
