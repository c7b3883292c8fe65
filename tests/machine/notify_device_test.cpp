// The notification device: how VELDRIX_NOTIFY connects it, and a notice
// through the platform's operation, the PC's service and the host's end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/abi/notify_service.h"
#include "pc/bios/notify_setting.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "platform/notifier.h"

namespace {

using machine::NotifySetting;

TEST(NotifySettingParse, ValueNamesTheProgramTheTerminalOrBoth) {
  // Parts are separated by commas, with blanks around them ignored. The keywords must match
  // exactly, so "Terminal" and a program name without "command:" connect nothing, and neither does
  // "command:" with no program behind it.
  struct Case {
    std::string value;
    std::vector<std::string> command;
    bool terminal;
  } cases[] = {
      {"command:notify-send", {"notify-send"}, false},
      {"terminal", {}, true},
      {"command:notify-send,terminal", {"notify-send"}, true},
      {" terminal , command:/usr/bin/notify-send -u critical ", {"/usr/bin/notify-send", "-u", "critical"}, true},
      // Split at blanks, nothing else: no shell ever sees the value.
      {"command:notify-send;rm x $(y)", {"notify-send;rm", "x", "$(y)"}, false},
      {"command:", {}, false},
      {"", {}, false},
      {"notify-send", {}, false},
      {"Terminal", {}, false},
  };
  for (const Case& c : cases) {
    NotifySetting s = NotifySetting::parse(c.value);
    EXPECT_EQ(s.command, c.command) << c.value;
    EXPECT_EQ(s.terminal, c.terminal) << c.value;
    EXPECT_EQ(s.connected(), c.terminal || !c.command.empty()) << c.value;
  }
  auto none = [](const char*) -> const char* { return nullptr; };
  EXPECT_FALSE(NotifySetting::fromEnvironment(none).connected()) << "unset";
}

// The host's end as the test plays it.
struct RecordingLine : machine::NotifyLine {
  std::vector<std::pair<std::string, std::string>> notices;
  bool accepts = true;
  int failures = 0;
  bool send(std::string_view title, std::string_view text) override {
    // Recorded before the answer is given, so a refused notice is listed too.
    notices.emplace_back(title, text);
    return accepts;
  }
  // Uses up one failure per call: with failures at 1 it answers true, then false, and the count
  // never drops below 0.
  bool takeFailure() override { return failures > 0 && failures-- > 0; }
};

// Members are built in the order they are declared, so the clock must stand before the PC that
// takes it, and the PC before the notifier that uses its machine. The line comes last and is
// connected in the constructor's body, when it already exists.
struct NotifyRig {
  explicit NotifyRig(const std::string& setting) : pc(clock, settings(setting)), notifier(pc.machine) {
    pc.notifier.connect(&line);
  }
  static machine::PcSettings settings(const std::string& value) {
    machine::PcSettings s;
    s.notify = NotifySetting::parse(value);
    return s;
  }
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc;
  platform::Notifier notifier;
  RecordingLine line;
};

TEST(NotifyDevice, ANoticeReachesTheHostsEndByteForByte) {
  NotifyRig r("command:notify-send");
  // Code page 437 as the PC has it (82h e acute, 01h the smiling face);
  // the host makes glyphs of it.
  EXPECT_TRUE(r.notifier.send("Veldrix", "14:30 Caf\x82 \x01"));
  // Longer than one part may be, so the text has to arrive cut to kLongestPart characters while
  // the call still succeeds.
  EXPECT_TRUE(r.notifier.send("Veldrix", std::string(300, 'n')));
  ASSERT_EQ(r.line.notices.size(), 2u);
  EXPECT_EQ(r.line.notices[0], (std::pair<std::string, std::string>{"Veldrix", "14:30 Caf\x82 \x01"}));
  EXPECT_EQ(r.line.notices[1].first, "Veldrix") << "each notice starts afresh";
  EXPECT_EQ(r.line.notices[1].second, std::string(machine::notify::kLongestPart, 'n')) << "the rest is dropped";
  EXPECT_EQ(r.pc.notifier.noticesSent(), 2);
}

TEST(NotifyDevice, RefusalsAndLaterFailuresComeBackToTheProgramOnce) {
  NotifyRig r("command:notify-send");
  r.line.accepts = false;
  // A refusal known at once is the result of send. A failure that comes to light later is fetched
  // with failed, which is why the accepted notice further down can still be reported as failed.
  EXPECT_FALSE(r.notifier.send("Veldrix", "14:30 Dentist"));
  r.line.accepts = true;
  EXPECT_TRUE(r.notifier.send("Veldrix", "14:30 Dentist"));
  EXPECT_FALSE(r.notifier.failed());
  r.line.failures = 1;
  EXPECT_TRUE(r.notifier.failed());
  EXPECT_FALSE(r.notifier.failed()) << "told once";
}

TEST(NotifyDevice, NothingConnectedTakesTheNoticeAndPassesItNowhere) {
  NotifyRig unset("");
  // The line is set to refuse and to hold a failure, so if the device asked it at all, send or
  // failed would give the opposite answer.
  unset.line.accepts = false;
  unset.line.failures = 1;
  EXPECT_TRUE(unset.notifier.send("Veldrix", "14:30 Dentist"));
  EXPECT_FALSE(unset.notifier.failed());
  EXPECT_TRUE(unset.line.notices.empty()) << "the setting connects nothing";
  // The device counts a notice it took even though it passed it nowhere.
  EXPECT_EQ(unset.pc.notifier.noticesSent(), 1);

  // No device behind the vector at all: a bare IRET is no failure either.
  NotifyRig bare("command:notify-send");
  // The offset comes first in a FarPtr, so this is F000:FFF0. The setting does connect a program
  // here, which leaves the replaced vector as the reason nothing reaches the line.
  bare.pc.machine.setVector(machine::notify::kInterrupt, machine::FarPtr{0xFFF0, 0xF000});
  bare.line.accepts = false;
  EXPECT_TRUE(bare.notifier.send("Veldrix", "14:30 Dentist"));
  EXPECT_FALSE(bare.notifier.failed());
  EXPECT_TRUE(bare.line.notices.empty());
}

}  // namespace
