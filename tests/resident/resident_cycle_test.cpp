#include <string>

#include "core/alarm_queue.h"
#include "tools/popup/arm_next_alarm.h"
#include "resident_program.h"

namespace resident_tests {
namespace {

constexpr int64_t kMinute = 60000;

class ResidentCycle : public ::testing::TestWithParam<Medium> {};

TEST_P(ResidentCycle, InstallsPopsUpOverTheShellAndLeavesItAsItWas) {
  ResidentProgram r(GetParam());
  r.install();
  EXPECT_EQ(r.atInstallation.cells(25, 23, 57), "Press Ctrl-Alt-E to pop up Veldrix.");
  const ResidentProgram::Snapshot before = r.snapshot();

  ScreenShot awake, question;
  r.script().wait(2000);
  r.hotKey().wait(100).type("hello");
  r.capture(awake).alt('x').type("notes.txt\r");
  r.capture(question).enter().wait(100).type("z");
  EXPECT_EQ(r.shell.readKey(), 'z') << "back at the prompt after the exit question";

  EXPECT_EQ(awake.row(1), "hello");
  EXPECT_EQ(question.row(25).find("Exit Veldrix? (Y/n)") != std::string::npos, true) << question.row(25);
  EXPECT_TRUE(r.snapshot() == before) << "memory, screen, vectors and cursor of the interrupted program";
  EXPECT_EQ(r.shell.patternBroken(), 0u);
  EXPECT_EQ(r.hostFile("notes.txt"), "hello\r\n");

  // The text is still there at the next pop-up; Alt-Q goes back to sleep.
  ScreenShot again;
  r.script().wait(1000);
  r.hotKey().wait(100);
  r.capture(again).alt('q').wait(100).type("w");
  EXPECT_EQ(r.shell.readKey(), 'w');
  EXPECT_EQ(again.row(1), "hello");
  EXPECT_TRUE(r.snapshot() == before);
}

TEST_P(ResidentCycle, AKeystrokeAlarmTypesDirForTheInterruptedProgram) {
  ResidentProgram r(GetParam());
  r.install([](core::Program& p) {
    core::alarmQueue(p).setSlot(1, "12/22 10:01 stuff:dir\r");
    popup::armNextAlarm(p);
  });
  r.script().wait(2 * kMinute).type("x");
  EXPECT_EQ(r.readKeys(5), "dir\rx") << "exactly the alarm's keys, then the next one typed";
  EXPECT_EQ(r.shell.patternBroken(), 0u);
}

TEST_P(ResidentCycle, AltFiveTypesTheLineForTheInterruptedProgram) {
  for (const std::string& line : {std::string("dir"), std::string("copy a.txt c.txt")}) {
    ResidentProgram r(GetParam());
    r.install();
    const ResidentProgram::Snapshot before = r.snapshot();
    r.script().wait(1000);
    r.hotKey().wait(100).type(line).alt('5').wait(100).type("x");
    const bool batch = line.size() >= 15;
    const std::string expected = (batch ? std::string("vx-temp\r") : line + "\r") + "x";
    EXPECT_EQ(r.readKeys(int(expected.size())), expected);
    EXPECT_EQ(r.hostFile("vx-temp.bat"), batch ? line + "\r\n" : "");
    // The typed keys went through the BIOS buffer; everything else is as it was.
    EXPECT_TRUE(r.snapshot().memory == before.memory);
    EXPECT_TRUE(r.snapshot().screen == before.screen);
  }
}

// Expanded memory lets the program pop up while DOS is busy: the note rings
// in the middle of the call.
TEST(ResidentNote, RingsAtItsMinuteOverALongDosCallAndStopsAtAKey) {
  ResidentProgram r(Medium::Ems);
  r.install([](core::Program& p) {
    core::alarmQueue(p).setSlot(1, "12/22 10:01 Meeting");
    popup::armNextAlarm(p);
  });
  machine::Ports& ports = r.rig->pc.machine.ports();
  ScreenShot ringing, afterKey;
  size_t tonesRinging = 0, tonesAfter = 0;
  r.script().wait(80500);
  r.capture(ringing).then([&] { tonesRinging = ports.tones().size(); });
  r.script().type("k").wait(3000);
  r.capture(afterKey).then([&] { tonesAfter = ports.tones().size(); });
  r.script().alt('q').wait(500).type("z");
  ports.clearTones();
  r.shell.insideDos(3 * kMinute);
  EXPECT_EQ(r.shell.readKey(), 'z');

  const int start = 43 - 7 / 2;
  EXPECT_EQ(ringing.cells(25, start, start + 6), "Meeting");
  EXPECT_EQ(ringing.cells(25, 1, 5), "10:01");
  EXPECT_GE(tonesRinging, 2u) << "a tone every second";
  for (size_t i = 0; i < tonesRinging; ++i) EXPECT_EQ(ports.tones()[i].frequency, 400);
  EXPECT_EQ(tonesAfter, tonesRinging) << "the key stopped it";
  EXPECT_EQ(afterKey.row(25).find("Meeting"), std::string::npos) << "the editor's status line is back";
  EXPECT_EQ(afterKey.row(1), "") << "the stopping key went nowhere";
  EXPECT_EQ(r.shell.patternBroken(), 0u);
}

// Swapping to disk needs DOS, so over a DOS call the note waits for the
// prompt; at the prompt it rings at its minute.
TEST(ResidentNote, WithDiskSwappingRingsAtThePrompt) {
  ResidentProgram r(Medium::Disk);
  r.install([](core::Program& p) {
    core::alarmQueue(p).setSlot(1, "12/22 10:01 Meeting");
    popup::armNextAlarm(p);
  });
  ScreenShot ringing;
  r.script().wait(80500);
  r.capture(ringing).type("k").wait(500).alt('q').wait(500).type("z");
  EXPECT_EQ(r.shell.readKey(), 'z');
  EXPECT_NE(ringing.row(25).find("Meeting"), std::string::npos) << ringing.row(25);
  EXPECT_EQ(ringing.cells(25, 1, 5), "10:01");
  EXPECT_EQ(r.shell.patternBroken(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Media, ResidentCycle, ::testing::Values(Medium::Ems, Medium::Disk),
                         [](const auto& tested) { return std::string(mediumName(tested.param)); });

// An alarm entered while awake for 14:30: at 14:45 the next line commit
// rings it; at 15:05 it waits for the pop-down, and the kernel rings it then.
TEST(ResidentAlarm, DueWhileAwakeRingsAtTheCommitOrAfterThePopDown) {
  struct Case {
    int minute;  // 14:xx, or 60 + for 15:xx
    bool atCommit;
  };
  for (const Case& c : {Case{45, true}, Case{65, false}}) {
    ResidentProgram r(Medium::Ems, {2026, 12, 22, 14 + c.minute / 60, c.minute % 60, 0, 0, 2});
    r.install();
    ScreenShot afterCommit, afterPopDown;
    r.script().wait(1000);
    r.hotKey().wait(100).alt('0').enter().type("14:30\r\rLate\r");
    r.script().key(scan::kDown).wait(3000);
    r.capture(afterCommit);
    if (c.atCommit) r.script().type("k").wait(100);
    r.script().alt('q').wait(3000);
    r.capture(afterPopDown);
    if (!c.atCommit) r.script().type("k").wait(100).alt('q');
    r.script().wait(100).type("z");
    EXPECT_EQ(r.shell.readKey(), 'z');
    const bool ringingAtCommit = afterCommit.row(25).find("Late") != std::string::npos;
    const bool ringingAfterPopDown = afterPopDown.row(25).find("Late") != std::string::npos;
    EXPECT_EQ(ringingAtCommit, c.atCommit) << afterCommit.row(25);
    EXPECT_EQ(ringingAfterPopDown, !c.atCommit) << afterPopDown.row(25);
  }
}

}  // namespace
}  // namespace resident_tests

namespace resident_tests {
namespace {

// Nothing to wake on (no hot key, no alarm): the kernel refuses each
// installation.  The message comes, a key tries again; the second refusal
// keeps the editor in the foreground as an ordinary program.
TEST(ResidentInstallation, RefusedTwiceGoesOnInTheForeground) {
  ResidentProgram r(Medium::Ems);
  testing_support::KernelRig& rig = *r.rig;
  core::Program& p = rig.program;
  ScreenShot first, second, after;
  auto shot = [&](ScreenShot& into) { return [&] { into = testing_support::takeScreenShot(rig.pc); }; };
  rig.host.then(shot(first), 10).type("1").then(shot(second), 10).type("2").then(shot(after), 10).type("abc");
  r.setCommandTail("/M /H=0,0");  // no shift mask, no scan code, no alarm
  EXPECT_THROW(rig.start([&] {
    commands::startUp(p);
    commands::mainLoop(p);
  }),
               testing_support::ScriptFinished);
  const std::string message = "Problem loading Veldrix. Try popping up again.";
  EXPECT_NE(first.row(25).find(message), std::string::npos);
  EXPECT_NE(second.row(25).find(message), std::string::npos) << "tried again after the key";
  EXPECT_EQ(after.row(25).find(message), std::string::npos) << "no third attempt";
  EXPECT_FALSE(p.data.get<core::RunMode>().resident);
  EXPECT_EQ(std::string(p.text.line(1).substr(0, 3)), "abc") << "the keys after the second message are the editor's";
}

}  // namespace
}  // namespace resident_tests

namespace resident_tests {
namespace {

// Alt-5 on a program in the file list: its path for the DOS prompt (through
// vx-temp.bat when it is 15 characters or more), then sleep; the next
// pop-up loads nothing.
TEST(ResidentFileList, AltFiveStartsTheProgramAtThePrompt) {
  struct Case {
    const char* directory;  // "" for the root
    const char* name;
    std::string keys;
  };
  for (const Case& c : {Case{"", "GAME.EXE", "C:\\GAME.EXE\r"}, Case{"PROGRAMS", "SETUP.BAT", "vx-temp\r"}}) {
    ResidentProgram r(Medium::Ems);
    const std::filesystem::path c_drive = r.rig->swapDirectory.path() + "/c";
    std::filesystem::create_directories(c_drive / c.directory);
    std::ofstream(c_drive / c.directory / c.name) << "x";
    if (*c.directory) r.rig->pc.dos.fileSystem().changeDirectory(std::string("\\") + c.directory);
    r.install();
    ScreenShot again;
    r.script().wait(1000);
    r.hotKey().wait(100).alt('n').wait(100).type(std::string(c.name, 1)).alt('5').wait(100).type("x");
    EXPECT_EQ(r.readKeys(int(c.keys.size()) + 1), c.keys + "x") << c.name;
    if (*c.directory) {
      EXPECT_EQ(r.hostFile(std::string(c.directory) + "/vx-temp.bat"),
                std::string("C:\\") + c.directory + "\\" + c.name + "\r\n");
    }
    r.script().wait(500);
    r.hotKey().wait(100);
    r.capture(again).alt('q').wait(100).type("z");
    EXPECT_EQ(r.shell.readKey(), 'z');
    EXPECT_EQ(again.row(25).find(c.name), std::string::npos) << "nothing loaded: " << again.row(25);
  }
}

}  // namespace
}  // namespace resident_tests
