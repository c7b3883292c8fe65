// The host on a pseudo-terminal: the keyboard-protocol probe, keys from
// the terminal into the BIOS buffer, and the terminal put back at the end.
#include "host/terminal/terminal_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/terminal/host_settings.h"
#include "pc/abi/notify_service.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "pty_test_support.h"

namespace {

using terminal_tests::ChildResult;
using terminal_tests::Pty;
using terminal_tests::runChild;

constexpr char kProbe[] = "\x1b[?u\x1b[c";
constexpr char kPush[] = "\x1b[>1u";
constexpr char kPop[] = "\x1b[<u";

// In the child: the host on the pty as standard input and output; waits
// for one key and exits 0 when it is the expected BIOS word.
int hostWaitsForKey(int slave, uint16_t expected) {
  dup2(slave, 0);
  dup2(slave, 1);
  machine::HostClock clock;
  machine::Pc pc(clock);
  uint16_t word = 0;
  {
    host::terminal::TerminalHost host(pc, host::terminal::HostSettings{});
    for (int i = 0; i < 200 && pc.keyboard.bufferEmpty(); ++i)
      host.waitForEvents(pc.machine, clock.nowMs() + 55, machine::WaitKind::Input);
    if (auto w = pc.keyboard.takeKey()) word = *w;
  }
  return word == expected ? 0 : 1;
}

// With no deadline at all the host sleeps until input comes, then
// delivers it: a key typed much later still arrives.
TEST(TerminalHost, SleepsWithoutADeadlineUntilAKeyComes) {
  Pty pty;
  int slave = pty.slave;
  ChildResult r = runChild(
      pty,
      [slave] {
        dup2(slave, 0);
        dup2(slave, 1);
        machine::HostClock clock;
        machine::Pc pc(clock);
        uint16_t word = 0;
        {
          host::terminal::TerminalHost host(pc, host::terminal::HostSettings{});
          while (pc.keyboard.bufferEmpty())
            host.waitForEvents(pc.machine, machine::WakeDeadlines::kNever, machine::WaitKind::Input);
          if (auto w = pc.keyboard.takeKey()) word = *w;
        }
        return word == 0x1E61 ? 0 : 1;  // 'a'
      },
      [&] {
        pty.readUntil("\x1b[?25h", 3000);
        usleep(300 * 1000);
        pty.send("a");
      });
  EXPECT_TRUE(r.exited && r.exitCode == 0) << "the key reached the BIOS buffer";
}

TEST(TerminalHost, KittyProtocolUsedOnlyWhenOffered) {
  struct Case {
    const char* name;
    std::string reply;  // to the probe
    std::string key;    // what the terminal sends for Alt-X then
    bool pushed;
  } cases[] = {
      {"kitty", "\x1b[?0u\x1b[?62;22c", "\x1b[120;3u", true},
      {"xterm", "\x1b[?62;22c", "\x1bx", false},
  };
  for (const Case& c : cases) {
    Pty pty;
    int slave = pty.slave;
    bool sawProbe = false, frameBeforeReply = false;
    ChildResult r = runChild(
        pty, [slave] { return hostWaitsForKey(slave, 0x2D00); },
        [&] {
          sawProbe = pty.readUntil(kProbe, 3000);
          // The first frame (it ends by showing the cursor) does not wait
          // for the answer.
          frameBeforeReply = pty.readUntil("\x1b[?25h", 3000);
          pty.send(c.reply);
          if (c.pushed) pty.readUntil(kPush, 3000);
          pty.send(c.key);
        });
    bool sawPush = pty.output.find(kPush) != std::string::npos;
    EXPECT_TRUE(sawProbe) << c.name;
    EXPECT_TRUE(frameBeforeReply) << c.name;
    EXPECT_TRUE(r.exited && r.exitCode == 0) << c.name << ": Alt-X reached the BIOS buffer";
    EXPECT_EQ(sawPush, c.pushed) << c.name;
    EXPECT_EQ(pty.output.find(kPop) != std::string::npos, c.pushed) << c.name;
    EXPECT_TRUE(pty.echoAndLineEditingOn()) << c.name;
  }
}

// A tone of toneMs at 1000 Hz with the host's bell set to mode: whether it
// rang the terminal bell, and whether it lasted less than a bell's tone
// (a busy machine can stretch a click past it).
struct ToneHeard {
  bool rang;
  bool wasShort;
};
constexpr int kLastedLong = 10;  // the child's exit code for a stretched tone

ToneHeard toneRings(host::terminal::BellMode mode, int toneMs) {
  Pty pty;
  int slave = pty.slave;
  ChildResult r = runChild(
      pty,
      [slave, mode, toneMs] {
        dup2(slave, 0);
        dup2(slave, 1);
        machine::HostClock clock;
        machine::Pc pc(clock);
        host::terminal::HostSettings settings;
        settings.bell = mode;
        host::terminal::TerminalHost host(pc, settings);
        host.render();
        machine::Ports& ports = pc.machine.ports();
        ports.out(machine::Ports::kTimerCommand, 0xB6);
        ports.out(machine::Ports::kTimer2Data, 0xA9);  // 1193182 / 0x04A9: 1000 Hz
        ports.out(machine::Ports::kTimer2Data, 0x04);
        const int64_t on = clock.nowMs();
        ports.out(machine::Ports::kSpeakerGate, 0x03);
        pc.machine.delayMs(toneMs);
        ports.out(machine::Ports::kSpeakerGate, 0x00);
        return clock.nowMs() - on >= host::terminal::kBellTonesMs ? kLastedLong : 0;
      },
      [&] { pty.send("\x1b[?62c"); });
  EXPECT_TRUE(r.exited && (r.exitCode == 0 || r.exitCode == kLastedLong));
  return {pty.output.find('\a') != std::string::npos, r.exitCode == 0};
}

// The speaker's tones ring the terminal bell only when the setting asks;
// BEL is the one raw control byte the host may send.
TEST(TerminalHost, BellOnlyWhenAskedFor) {
  for (bool bell : {true, false})
    EXPECT_EQ(toneRings(bell ? host::terminal::BellMode::Every : host::terminal::BellMode::Off, 20).rang, bell)
        << (bell ? "bell" : "silent");
}

// By default the bell rings for tones as long as an alarm note's (0.4
// ticks), never for the clicks of refused keys.
TEST(TerminalHost, BellByDefaultForTonesNotForClicks) {
  struct Case {
    host::terminal::BellMode mode;
    int toneMs;
    bool bell;
  };
  const Case cases[] = {
      {host::terminal::BellMode::Tones, 22, true},
      {host::terminal::BellMode::Tones, 2, false},
      {host::terminal::BellMode::Every, 2, true},
      {host::terminal::BellMode::Off, 22, false},
  };
  EXPECT_EQ(host::terminal::HostSettings{}.bell, host::terminal::BellMode::Tones);
  for (const Case& c : cases) {
    const ToneHeard heard = toneRings(c.mode, c.toneMs);
    // A click the machine stretched into a tone says nothing of clicks.
    if (c.toneMs < host::terminal::kBellTonesMs && !heard.wasShort) continue;
    EXPECT_EQ(heard.rang, c.bell) << int(c.mode) << " " << c.toneMs << " ms";
  }
}

// A notice put into the notification device as a program puts it.
void sendNotice(machine::Machine& m, std::string_view title, std::string_view text) {
  auto call = [&](uint8_t function, uint8_t character) {
    machine::Registers r;
    r.setAh(function);
    r.setAl(character);
    m.interrupt(machine::notify::kInterrupt, r);
  };
  for (char c : title) call(machine::notify::kPutTitleCharacter, uint8_t(c));
  for (char c : text) call(machine::notify::kPutTextCharacter, uint8_t(c));
  call(machine::notify::kSend, 0);
}

// VELDRIX_NOTIFY=terminal: the host asks the terminal what it is and
// sends a notice as the escape its answer calls for, and nothing to a
// terminal that names no escape.
TEST(TerminalHost, ANoticeGoesToTheTerminalAsTheEscapeItsAnswerNames) {
  struct Case {
    const char* name;
    bool terminal;
    std::string answer;
    std::string escape;  // the start of what the notice is sent as
  } cases[] = {
      {"kitty", true, "\x1bP>|kitty(0.35.2)\x1b\\", "\x1b]99;"},
      {"foot", true, "\x1bP>|foot(1.16.2)\x1b\\", "\x1b]777;notify;Veldrix;14:30 Dentist\x1b\\"},
      {"xterm", true, "\x1bP>|XTerm(390)\x1b\\", ""},
      {"no terminal in the setting", false, "\x1bP>|kitty(0.35.2)\x1b\\", ""},
  };
  for (const Case& c : cases) {
    Pty pty;
    int slave = pty.slave;
    const bool terminal = c.terminal;
    bool asked = false;
    ChildResult r = runChild(
        pty,
        [slave, terminal] {
          dup2(slave, 0);
          dup2(slave, 1);
          machine::HostClock clock;
          machine::PcSettings settings;
          settings.notify.terminal = terminal;
          machine::Pc pc(clock, settings);
          host::terminal::TerminalHost host(pc, host::terminal::HostSettings{});
          // The key comes after the answer: once it is here, so is the answer.
          for (int i = 0; i < 200 && pc.keyboard.bufferEmpty(); ++i)
            host.waitForEvents(pc.machine, clock.nowMs() + 55, machine::WaitKind::Input);
          if (pc.keyboard.bufferEmpty()) return 1;
          sendNotice(pc.machine, "Veldrix", "14:30 Dentist");
          return 0;
        },
        [&] {
          // The question goes out before the first frame (it ends by
          // showing the cursor).
          pty.readUntil("\x1b[?25h", 3000);
          asked = pty.output.find(host::terminal::kVersionQuery) != std::string::npos;
          pty.send("\x1b[?62;22c" + c.answer + "a");
        });
    EXPECT_TRUE(r.exited && r.exitCode == 0) << c.name;
    EXPECT_EQ(asked, c.terminal) << c.name << ": asked for its version";
    if (c.escape.empty()) {
      EXPECT_EQ(pty.output.find("\x1b]"), std::string::npos) << c.name << ": an escape for a notice";
      EXPECT_EQ(pty.output.find("Dentist"), std::string::npos) << c.name << ": the notice shown";
    } else {
      EXPECT_NE(pty.output.find(c.escape), std::string::npos) << c.name;
    }
  }
}

}  // namespace
