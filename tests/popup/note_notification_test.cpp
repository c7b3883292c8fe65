// A delivered note goes out of the window through the notification
// device: the notify program runs once per note with the title and the
// note's time and text, never for keystroke alarms, never when nothing is
// set; a note that did not get out is reported after the ringing, which
// goes on as ever.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/alarm_entry.h"
#include "host/terminal/host_notifications.h"
#include "popup_fixture.h"
#include "screen/prompt_line.h"
#include "support/eventually.h"
#include "support/fake_notify_program.h"
#include "support/scripted_host.h"
#include "support/temporary_directory.h"
#include "tools/popup/deliver_alarm.h"
#include "tools/popup/note_notification.h"

namespace popup_tests {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::vector<std::string>>;

using testing_support::eventually;

machine::PcSettings notifying(const std::string& value) {
  machine::PcSettings s;
  s.notify = machine::NotifySetting::parse(value);
  return s;
}

// The program on a PC whose notifier is connected as the host connects
// it, the terminal's escape written to `terminal`.
struct NotifyingRig : PopUpRig {
  explicit NotifyingRig(machine::PcSettings settings)
      : PopUpRig({2026, 12, 22, 10, 0, 0, 0, 2}, true, std::move(settings)),
        notifications(f.pc.notifier.setting(), {}, [this](std::string_view b) { terminal += b; }) {
    f.pc.notifier.connect(&notifications);
  }
  ~NotifyingRig() { f.pc.notifier.connect(nullptr); }

  // Arms an entry ("mm/dd hh:mm note" or "... stuff:keys") and delivers
  // it, a key stopping a note's ringing after a second.
  bool deliver(const std::string& entry) {
    alarm().hold(core::parseAlarmEntry(entry));
    if (alarm().armedKeys.empty()) keys.wait(1000).type("x");
    return popup::deliverAlarm(p);
  }
  bool allEnded() {
    notifications.reap();
    return notifications.running() == 0;
  }

  std::string terminal;
  host::terminal::HostNotifications notifications;
};

TEST(NoteNotification, EveryNoteRunsTheProgramOnceWithItsTimeAndTextAndKeystrokeAlarmsNone) {
  testing_support::TemporaryDirectory dir;
  testing_support::FakeNotifyProgram fake(dir.path());
  NotifyingRig r(notifying("command:" + fake.path()));
  EXPECT_FALSE(r.deliver("12/22 14:30 Meeting with Anna"));
  EXPECT_TRUE(r.deliver("12/22 14:35 stuff:dir\r"));
  EXPECT_FALSE(r.deliver("12/22 09:05 Call the garage"));
  ASSERT_TRUE(eventually([&] { return r.allEnded(); }));
  // The two programs run at once, so either may record first.
  Calls calls = fake.calls();
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (Calls{{"Veldrix", "09:05 Call the garage"}, {"Veldrix", "14:30 Meeting with Anna"}}));
  EXPECT_EQ(r.f.pc.notifier.noticesSent(), 2) << "the keystroke alarm sent no notice";
  EXPECT_EQ(r.terminal, "") << "the setting names no terminal";
}

TEST(NoteNotification, ThePcTakesTheSettingFromVeldrixNotifyAndNothingRunsWithoutIt) {
  for (bool set : {true, false}) {
    testing_support::TemporaryDirectory dir;
    testing_support::FakeNotifyProgram fake(dir.path());
    if (set)
      setenv("VELDRIX_NOTIFY", ("command:" + fake.path()).c_str(), 1);
    else
      unsetenv("VELDRIX_NOTIFY");
    NotifyingRig r(machine::PcSettings::fromEnvironment());
    unsetenv("VELDRIX_NOTIFY");
    r.deliver("12/22 14:30 Meeting");
    ASSERT_TRUE(eventually([&] { return r.allEnded(); }));
    EXPECT_EQ(r.f.pc.notifier.noticesSent(), 1) << "the note reached the device either way";
    EXPECT_EQ(fake.calls().size(), set ? 1u : 0u) << (set ? "set" : "unset");
  }
}

// No text of a note can become a command: it reaches the program as one
// argument, and nothing in it runs.
TEST(NoteNotification, ShellWordsInANoteReachTheProgramAsOneArgumentAndRunNothing) {
  testing_support::TemporaryDirectory dir;
  testing_support::FakeNotifyProgram fake(dir.path());
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  std::ofstream("y") << "keep";
  {
    NotifyingRig r(notifying("command:" + fake.path()));
    r.deliver("12/22 14:30 $(touch x) `touch x` ; rm y | rm y && rm y");
    EXPECT_TRUE(eventually([&] { return r.allEnded(); }));
  }
  const bool made = fs::exists("x"), kept = fs::exists("y");
  fs::current_path(before);
  EXPECT_EQ(fake.calls(), (Calls{{"Veldrix", "14:30 $(touch x) `touch x` ; rm y | rm y && rm y"}}));
  EXPECT_FALSE(made) << "a command in the note ran";
  EXPECT_TRUE(kept) << "a command in the note ran";
}

// A missing program: the note rings as ever; after the key that stops it
// the status row says so, until the next key, which does its usual work.
TEST(NoteNotification, AMissingProgramIsReportedAndTheNoteStillRings) {
  testing_support::TemporaryDirectory dir;
  testing_support::FakeNotifyProgram fake(dir.path());
  for (bool missing : {true, false}) {
    NotifyingRig r(notifying("command:" + (missing ? dir.path() + "/no-such-notify" : fake.path())));
    r.alarm().hold(core::parseAlarmEntry("12/22 14:30 Meeting"));
    r.f.pc.machine.ports().clearTones();
    std::optional<testing_support::ScreenShot> ringing, after;
    r.keys.wait(2500).then([&] { ringing = r.f.screen(); }).wait(1000).type("x").wait(500).then([&] {
      after = r.f.screen();
    });
    r.keys.type("y");
    EXPECT_FALSE(popup::deliverAlarm(r.p));
    EXPECT_EQ(screen::waitForKey(r.p).character, 'y') << "the key after the notice was left for the editor";
    const std::string which = missing ? "missing" : "found";
    ASSERT_TRUE(ringing && after) << which;
    EXPECT_NE(ringing->row(25).find("Meeting"), std::string::npos) << which;
    EXPECT_EQ(r.f.pc.machine.ports().tones().size(), 4u) << which << ": a tone at :00, :01, :02 and :03";
    const bool noticed = after->row(25).find(popup::kNotifyFailedNotice) != std::string::npos;
    EXPECT_EQ(noticed, missing) << which << ": " << after->row(25);
    EXPECT_EQ(r.f.screen().row(25).substr(0, 4), "EOF:") << which << ": the status line is back";
  }
}

// The host end as a test sets it: what send answers, and whether a
// failure comes in later.
struct ScriptedLine : machine::NotifyLine {
  bool accepts = true;
  bool failsLater = false;
  bool send(std::string_view, std::string_view) override { return accepts; }
  bool takeFailure() override { return std::exchange(failsLater, false); }
};

TEST(NoteNotification, ANoticeThatDidNotGetOutIsReportedOnceAfterTheRinging) {
  struct Case {
    const char* name;
    bool accepts, failsLater;
    bool reported;
  } cases[] = {
      {"passed on", true, false, false},
      {"refused at once (missing)", false, false, true},
      {"failed by the end of the ringing", true, true, true},
  };
  for (const Case& c : cases) {
    PopUpRig r({2026, 12, 22, 10, 0, 0, 0, 2}, true, notifying("command:notify-send"));
    ScriptedLine line;
    r.f.pc.notifier.connect(&line);
    for (int note = 1; note <= 2; ++note) {
      // The second note of each case is passed on and nothing fails.
      line.accepts = note == 2 || c.accepts;
      line.failsLater = note == 1 && c.failsLater;
      r.alarm().hold(core::parseAlarmEntry("12/22 14:30 Meeting"));
      std::string row;
      r.keys.wait(1000).type("x").wait(100).then([&] { row = r.f.screen().row(25); }).type("y");
      popup::deliverAlarm(r.p);
      screen::waitForKey(r.p);
      const bool reported = row.find(popup::kNotifyFailedNotice) != std::string::npos;
      EXPECT_EQ(reported, note == 1 && c.reported) << c.name << ", note " << note << ": " << row;
    }
    r.f.pc.notifier.connect(nullptr);
  }
}

}  // namespace
}  // namespace popup_tests
