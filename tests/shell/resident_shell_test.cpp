#include <gtest/gtest.h>

#include <fstream>

#include "host/shell/batch_command.h"
#include "host/terminal/dos_paths_for_shell.h"
#include "host/terminal/host_settings.h"
#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;
using shell_testing::Wake;

// A terminal sends Alt as a leading ESC and Ctrl-E as byte 5, so this is Ctrl-Alt-E.
constexpr char kCtrlAltE[] = "\x1b\x05";
constexpr char kAltQ[] = "\x1bq";
// The wake reason expected for the hot key; an alarm gives 7 instead.
constexpr int16_t kHotKey = 6;

// The shell's screen in video memory, row by row, as text.
std::string videoRow(machine::Pc& pc, int row) {
  std::string s;
  // A text cell is two bytes, the character and then its attribute, so only even offsets are read:
  // row 1, column 0 is at (1 * 80 + 0) * 2 = 160.
  for (int c = 0; c < 80; ++c) s.push_back(char(pc.machine.memory().read8(0xB800, uint16_t((row * 80 + c) * 2))));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Trailing blanks are gone by now, so a blank row gives an empty string and tests can compare
  // whole rows.
  return s;
}

// Keys placed in the BIOS buffer as the program types them (scan code 0).
void typeIntoBuffer(ShellRig& rig, const char* keys) {
  // A BIOS buffer of the usual size holds 15 keys; the longest line typed here, C:\BIN\GO.BAT with
  // Enter, takes 14. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
  for (const char* k = keys; *k; ++k) ASSERT_TRUE(rig.pc.keyboard.storeKey(uint8_t(*k)));
}

TEST(ResidentShell, EchoShowsItsOutputOnTheTerminalAndInVideoMemory) {
  ShellRig rig;
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$", 2000)) << rig.terminal.drawn() << "|" << rig.host.emulator().rowText(0);
  rig.terminal.type("echo hi\r");
  // The whole row must be "hi": the echoed command line also contains it, but behind the prompt.
  ASSERT_TRUE(rig.runUntil([&] {
    for (const std::string& r : rig.terminal.rows())
      if (r == "hi") return true;
    return false;
  })) << rig.terminal.drawn();
  bool imaged = false;
  for (int r = 0; r < 25; ++r) imaged |= videoRow(rig.pc, r) == "hi";
  EXPECT_TRUE(imaged) << "the CP437 image the kernel saves holds the shell's output";
}

TEST(ResidentShell, HotKeyPopsUpOverTheShellAndAltQGivesItsScreenBackExactly) {
  ShellRig rig;
  std::vector<std::string> underneath, overlaid;
  rig.takeScreenAndLeave(overlaid);
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("echo hi\r");
  ASSERT_TRUE(rig.runUntil([&] { return rig.terminal.row(1) == "hi" && rig.terminal.row(2) == "$"; }));
  underneath = rig.terminal.rows();
  std::string imageBefore = videoRow(rig.pc, 1);

  rig.terminal.type(kCtrlAltE);
  ASSERT_TRUE(rig.runUntil([&] { return !overlaid.empty() && rig.terminal.rows() == underneath; }))
      << "after Alt-Q the shell's screen returns as it was";
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(rig.wakes[0].reason, kHotKey);
  EXPECT_EQ(overlaid[0], "VELDRIX EDITOR 1") << "the program's screen was drawn over the shell's";
  EXPECT_EQ(videoRow(rig.pc, 1), imageBefore);

  rig.terminal.type("echo $((6*7))\r");
  EXPECT_TRUE(rig.runUntilShown("42")) << "a command typed next runs";
  EXPECT_EQ(rig.wakes.size(), 1u) << "the hot key never reached the shell, nor woke twice";
}

TEST(ResidentShell, ArrowKeysReachAProgramInApplicationCursorModeAsSs3) {
  struct Case {
    const char* terminalSends;
    const char* shellGets;
  };
  // Bytes 1b 4f 41 are ESC O A, the application form of Up. The first two keys arrive as ESC [ and
  // must be rewritten; the third already has that form and must pass unchanged.
  const Case cases[] = {
      {"\x1b[A", "1b 4f 41"},  // Up
      {"\x1b[D", "1b 4f 44"},  // Left
      {"\x1bOB", "1b 4f 42"},  // Down, as a terminal in application mode sends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shellGets);
    ShellRig rig;
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    // Without icanon, head gets the three bytes with no Enter; without echo, the key itself leaves
    // no mark on the screen. What appears is od's hex dump.
    rig.terminal.type("printf '\\033[?1h'; stty -icanon -echo; head -c 3 | od -An -tx1; stty sane\r");
    ASSERT_TRUE(rig.runUntil([&] { return rig.host.pty().exitStatus() || rig.terminal.drawn().size() > 0; }));
    // Give the shell time to switch the mode before the key comes.
    int64_t until = shell_testing::monotonicMs() + 300;
    rig.runUntil([&] { return shell_testing::monotonicMs() > until; });
    rig.terminal.type(c.terminalSends);
    EXPECT_TRUE(rig.runUntilShown(c.shellGets)) << rig.terminal.drawn();
  }
}

TEST(ResidentShell, KeysTheProgramTypesIntoTheBiosBufferRunInTheShell) {
  // What a keystroke alarm falling due by the clock, or Alt-5, leaves in
  // the buffer before going back to sleep.  A program started from the
  // file list comes as its DOS path: the shell gets its host path.
  struct Case {
    const char* keys;
    const char* shown;
    bool byAlarm;  // else the hot key wakes it
  };
  const Case cases[] = {
      {"echo alarm\r", "alarm", true},
      {"echo five\r", "five", false},
      {"C:\\BIN\\GO.BAT\r", "went", false},
      {"C:\\RUN.COM\r", "ran the program", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The PC's clock two seconds before the alarm's minute.
    ShellRig::Options options;
    // It is 10:00:58 and the alarm is set for 10:01, so it falls due during the run without a key
    // being typed.
    options.start = machine::DateTime{2026, 12, 23, 10, 0, 58, 0, 3};
    std::vector<int16_t> reasons;
    ShellRig rig(options);
    std::filesystem::create_directories(rig.dir.path() + "/c/bin");
    std::ofstream(rig.dir.path() + "/c/bin/go.bat") << "echo went\n";
    std::ofstream(rig.dir.path() + "/c/run.com") << "#!/bin/sh\necho ran the program\n";
    // The shell starts this file by its path, so it needs execute permission for its #! line to
    // count.
    std::filesystem::permissions(rig.dir.path() + "/c/run.com", std::filesystem::perms::owner_all);
    rig.beforeInstall = [&] {
      // Written into the program's data before it is installed, while the test can still reach it
      // directly.
      if (c.byAlarm) kernel::armAlarm(rig.program, kernel::AlarmSetting{12, 23, 10, 1});
    };
    rig.onWake = [&](const Wake& w) {
      reasons.push_back(w.reason);
      typeIntoBuffer(rig, c.keys);
      return false;  // straight back to sleep
    };
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    if (!c.byAlarm) rig.terminal.type(kCtrlAltE);
    EXPECT_TRUE(rig.runUntil([&] {
      for (const std::string& r : rig.terminal.rows())
        if (r == c.shown) return true;
      return false;
    })) << rig.terminal.drawn();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], c.byAlarm ? 7 : kHotKey);
  }
}

}  // namespace

namespace {

// Compares whole rows, so a command's echo behind the prompt does not pass for its output.
bool rowIs(ShellRig& rig, const std::string& text) {
  for (const std::string& r : rig.terminal.rows())
    if (r == text) return true;
  return false;
}

TEST(ResidentShell, TextTheKeyboardCannotCarryReachesTheShellInOrderWithTheKeys) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // The euro sign and the Chinese character have no CP437 code. The literals are split before b
  // and q; without the split, b would be read as part of the hex escape. In the second case the r
  // typed after the paste must come out after the pasted text.
  const Case cases[] = {
      {"echo a\xe2\x82\xac" "b\r", "a\xe2\x82\xac" "b"},                      // typed
      {"echo \x1b[200~p\xe4\xb8\xad" "q\x1b[201~r\r", "p\xe4\xb8\xad" "qr"},  // pasted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ShellRig rig;
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type(c.typed);
    EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, c.shown); })) << rig.terminal.drawn();
  }
}

TEST(ResidentShell, TheShellHasTheWholeTerminalAndFollowsAResize) {
  ShellRig::Options o;
  o.rows = 24;
  ShellRig rig(o);
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("stty size\r");
  EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, "24 80"); }));

  // Larger than the PC's screen: the shell has all of it.
  rig.terminal.resize(40, 100);
  kill(getpid(), SIGWINCH);
  ASSERT_TRUE(rig.runUntil([&] { return rig.host.shellRows() == 40 && rig.host.shellColumns() == 100; }));
  rig.terminal.type("clear; stty size; printf '%099d|\\n' 7\r");
  EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, "40 100"); })) << rig.terminal.drawn();
  EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, std::string(98, '0') + "7|"); })) << "a row of 100 columns shows whole";
}

}  // namespace

namespace {

// The batch file written through DOS, as the program writes it.
void writeBatchThroughDos(ShellRig& rig, std::string_view text) {
  uint16_t handle = 0;
  EXPECT_EQ(rig.platform.files.create("VX-TEMP.BAT", handle), 0);
  for (size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2))
    EXPECT_EQ(rig.platform.files.writeLine(handle, text.substr(0, end)), 0);
  if (!text.empty()) {
    EXPECT_EQ(rig.platform.files.write(handle, text), 0);
  }
  EXPECT_EQ(rig.platform.files.close(handle), 0);
}

// A program chosen in the file list whose host name holds control
// characters: the batch file's DOS path reaches sh as the quoted host path,
// every byte kept (sh reads it from a script, not from keys).
TEST(ResidentShell, AProgramWithControlCharactersInItsNameRunsFromTheBatchFile) {
  for (const char* name : {"esc\033]0;T\007.bat", "new\nline.bat"}) {
    SCOPED_TRACE(name);
    shell::BatchCommand batch;
    ShellRig::Options o;
    o.environment = {batch.pathSetting(std::getenv("PATH"))};
    ShellRig rig(o);
    rig.host.provideBatchCommand(&batch);
    std::ofstream(rig.dir.path() + "/c/" + name) << "echo ran the odd one\n";
    auto dos = rig.pc.dos.fileSystem().dosPathOf(rig.dir.path() + "/c/" + name);
    ASSERT_TRUE(dos);
    rig.onWake = [&](const Wake&) {
      writeBatchThroughDos(rig, *dos + "\r\n");
      typeIntoBuffer(rig, "vx-temp\r");
      return false;
    };
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type("\x1b\x05");
    EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, "ran the odd one"); })) << rig.terminal.drawn();
  }
}

// The program's side of Alt-5 with a long line: the batch file in DOS's
// current directory, "vx-temp" and Enter typed for the shell.
TEST(ResidentShell, VxTempRunsTheBatchFileWhereverDosHasIt) {
  struct Case {
    const char* dosDirectory;  // "" the start directory
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"", "echo sixteen chars\r\n", "sixteen chars"},
      {"SUB", "echo one; echo 'two three'\r\n\x1a", "two three"},
      // A program chosen in the file list: its DOS path, as the line.
      {"", "C:\\SUB\\RUN.BAT\r\n", "ran the bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    shell::BatchCommand batch;
    ShellRig::Options o;
    o.environment = {batch.pathSetting(std::getenv("PATH"))};
    ShellRig rig(o);
    rig.host.provideBatchCommand(&batch);
    std::filesystem::create_directories(rig.dir.path() + "/c/sub");
    std::ofstream(rig.dir.path() + "/c/sub/run.bat") << "echo ran the bat\n";
    rig.onWake = [&](const Wake&) {
      if (*c.dosDirectory) rig.pc.dos.fileSystem().changeDirectory(c.dosDirectory);
      std::string where = rig.dir.path() + "/c/" + (*c.dosDirectory ? "sub/" : "");
      writeBatchThroughDos(rig, c.line);
      typeIntoBuffer(rig, "vx-temp\r");
      return false;
    };
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type("\x1b\x05");
    EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, c.shown); })) << rig.terminal.drawn();
  }
}

TEST(ResidentShell, AProgramInTheFileListReachesTheShellAsItsQuotedHostPath) {
  ShellRig rig;
  // The quote, the space and the dollar sign each mean something to a shell, so an unquoted path
  // would break in three ways.
  std::string odd = rig.dir.path() + "/c/it's $HOME";
  std::filesystem::create_directories(odd);
  std::ofstream(odd + "/run.sh") << "echo ran\n";
  auto dos = rig.pc.dos.fileSystem().dosPathOf(odd + "/run.sh");
  ASSERT_TRUE(dos);
  auto word = host::terminal::shellWordForDosPath(rig.pc.dos.fileSystem(), *dos);
  ASSERT_TRUE(word);
  // A single quote cannot stand inside single quotes: the string is closed, an escaped quote added
  // and the string opened again, so it's becomes 'it'\''s'.
  EXPECT_EQ(*word, "'" + rig.dir.path() + "/c/it'\\''s $HOME/run.sh'");
  EXPECT_FALSE(host::terminal::shellWordForDosPath(rig.pc.dos.fileSystem(), "C:\\NOSUCH.EXE"));
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("sh " + *word + "\r");
  EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, "ran"); })) << rig.terminal.drawn();
}

}  // namespace

namespace {

TEST(ResidentShell, TheResidentMessageStandsAboveTheShellsFirstPrompt) {
  ShellRig rig;
  rig.announcement = "Press Ctrl-Alt-E to pop up Veldrix.";
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // Exact rows show that the prompt neither overwrote the message nor left a gap below it.
  EXPECT_EQ(rig.terminal.row(0), "Press Ctrl-Alt-E to pop up Veldrix.");
  EXPECT_EQ(rig.terminal.row(1), "$");
}

}  // namespace

namespace {

TEST(ResidentShell, OutputWhileAwakeFeedsTheShellsScreenAndShowsAtPopDown) {
  ShellRig rig;
  bool heardWhileAwake = false, shownWhileAwake = false;
  rig.awakeStep = [&] {
    rig.terminal.pump();
    bool heard = false;
    // Looks in the host's emulator, which goes on taking the shell's output while the terminal
    // shows the program.
    for (int r = 0; r < rig.host.emulator().rows(); ++r) heard |= rig.host.emulator().rowText(r) == "later";
    if (heard && !heardWhileAwake) {
      heardWhileAwake = true;
      // Sampled before Alt-Q is typed; after the pop-down the word is expected on the terminal.
      shownWhileAwake = rig.terminal.shows("later");
      rig.terminal.type("\x1bq");
    }
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // The one-second sleep leaves time for the pop-up to open before the output comes.
  rig.terminal.type("sleep 1; echo later\r");
  // Keys still in the BIOS buffer at the pop-up would be the program's.
  ASSERT_TRUE(rig.runUntilShown("sleep 1; echo later"));
  rig.terminal.type("\x1b\x05");
  ASSERT_TRUE(rig.runUntil([&] { return heardWhileAwake && rowIs(rig, "later"); })) << rig.terminal.drawn();
  EXPECT_FALSE(shownWhileAwake) << "the program's screen stays the program's";
  EXPECT_EQ(videoRow(rig.pc, 1), "later") << "the shell's image is back in video memory, as it is now";
}

}  // namespace

namespace {

// Over a full-screen program on the shell's alternate screen (an editor,
// a pager), and back to exactly its screen.
TEST(ResidentShell, PopsUpOverAFullScreenProgramAndGivesItsScreenBack) {
  ShellRig rig;
  bool overlaid = false;
  rig.awakeStep = [&] {
    rig.terminal.pump();
    if (!overlaid && rig.programShown()) {
      overlaid = true;
      rig.terminal.type("\x1bq");
    }
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("printf '\\033[?1049h\\033[2J\\033[5;10H\\033[1;33;44mfull screen\\033[0m\\a'; sleep 30\r");
  ASSERT_TRUE(rig.runUntil([&] { return rig.terminal.row(4) == "         full screen"; }));
  std::vector<std::string> underneath = rig.terminal.rows();
  shell::ShellCell coloured = rig.terminal.view().cell(4, 9);
  EXPECT_NE(rig.terminal.drawn().find('\a'), std::string::npos) << "the shell's bell reaches the terminal";
  rig.terminal.type("\x1b\x05");
  ASSERT_TRUE(rig.runUntil([&] { return overlaid && rig.terminal.rows() == underneath; }));
  EXPECT_EQ(rig.terminal.view().cell(4, 9), coloured) << "its colours came back too";
  EXPECT_EQ(coloured.fg, 3);
  EXPECT_TRUE(coloured.bold);
}

}  // namespace

namespace {

TEST(ResidentShell, BatchLinesThatNameDosFilesRunThemByTheirHostPaths) {
  ShellRig rig;
  std::string c = rig.dir.path() + "/c";
  std::filesystem::create_directories(c + "/my tools");
  std::ofstream(c + "/my tools/go.bat") << "echo go\n";
  // An empty file will do: these lines are only translated, never run.
  std::ofstream(c + "/tool.exe") << "";
  // The DOS name is asked for, since "my tools" has a space and is too long a guess to write out
  // by hand.
  auto dos = rig.pc.dos.fileSystem().dosPathOf(c + "/my tools/go.bat");
  ASSERT_TRUE(dos);
  struct Case {
    std::string line;
    std::string shell;
  };
  // Only a line that is nothing but the path of an existing file is rewritten; blanks around it
  // and letter case do not matter. A .bat file is handed to sh, an .exe file is named directly.
  const Case cases[] = {
      {"C:\\TOOL.EXE", "'" + c + "/tool.exe'"},
      {"  c:\\tool.exe  \r", "'" + c + "/tool.exe'"},
      {*dos, "sh '" + c + "/my tools/go.bat'"},
      {"C:\\NOSUCH.EXE", "C:\\NOSUCH.EXE"},  // no such file: left as it is
      {"echo C:\\TOOL.EXE", "echo C:\\TOOL.EXE"},
      {"dir\x1a", "dir"},
      {"", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    EXPECT_EQ(host::terminal::shellLineFor(rig.pc.dos.fileSystem(), k.line), k.shell);
  }
}

}  // namespace

namespace {

// An alarm note rings: the program's speaker tones reach the terminal as
// its bell (tones long enough; not the short clicks).
TEST(ResidentShell, TheProgramsSpeakerTonesRingTheTerminalBell) {
  struct Case {
    int toneMs;
    bool rings;
  };
  const Case cases[] = {{40, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toneMs);
    ShellRig rig;
    size_t drawnBefore = 0;
    bool toned = false;
    int64_t lastedMs = 0;
    rig.awakeStep = [&] {
      if (toned) return;
      toned = true;
      // Takes in everything drawn so far, so that a bell found past drawnBefore must have come
      // after the tone began.
      rig.terminal.pump();
      drawnBefore = rig.terminal.drawn().size();
      machine::Ports& ports = rig.pc.machine.ports();
      // Timer channel 2, low byte then high byte, square wave; the two writes to port 0x42 must
      // follow in that order.
      ports.out(0x43, 0xB6);
      ports.out(0x42, 0xA9);  // 1193182 / 0x04A9: about 1000 Hz
      ports.out(0x42, 0x04);
      const int64_t on = rig.pc.machine.clock().nowMs();
      // Bits 0 and 1 gate the timer and connect the speaker; the other bits of the port are kept.
      ports.out(0x61, uint8_t(ports.in(0x61) | 0x03));
      rig.pc.machine.delayMs(c.toneMs);
      ports.out(0x61, uint8_t(ports.in(0x61) & ~0x03));
      // Measured rather than assumed, because the delay can last longer than was asked for.
      lastedMs = rig.pc.machine.clock().nowMs() - on;
      rig.terminal.type("\x1bq");
    };
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type("\x1b\x05");
    ASSERT_TRUE(rig.runUntil([&] { return toned && !rig.kernel.programAwake(); }));
    rig.terminal.pump();
    bool rang = rig.terminal.drawn().find('\a', drawnBefore) != std::string::npos;
    // A click the machine stretched into a tone says nothing of clicks.
    if (!c.rings && lastedMs >= host::terminal::kBellTonesMs) continue;
    EXPECT_EQ(rang, c.rings);
  }
}

// VELDRIX_NOTIFY=terminal over the shell: the real terminal is asked
// what it is, its answer goes to the host and never to the shell, and a
// notice sent while the program is awake goes out as that terminal's
// escape.
TEST(ResidentShell, ANoticeReachesTheTerminalByItsAnswerWhichNeverReachesTheShell) {
  shell_testing::ShellRigOptions options;
  options.notify.terminal = true;
  ShellRig rig(options);
  rig.terminal.pump();
  EXPECT_NE(rig.terminal.drawn().find("\x1b[>q"), std::string::npos) << "the terminal was not asked";
  bool sent = false;
  rig.awakeStep = [&] {
    if (sent) return;
    sent = true;
    EXPECT_TRUE(rig.platform.notifier.send("Veldrix", "14:30 Dentist"));
    rig.terminal.type(kAltQ);
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("\x1bP>|kitty(0.35.2)\x1b\\");
  rig.terminal.type("echo after\r");
  ASSERT_TRUE(rig.runUntil([&] { return rig.terminal.shows("after") && rig.terminal.row(2) == "$"; }))
      << rig.terminal.screenText();
  EXPECT_FALSE(rig.terminal.shows("kitty")) << "the answer reached the shell:\n" << rig.terminal.screenText();
  const size_t before = rig.terminal.drawn().size();
  rig.terminal.type(kCtrlAltE);
  ASSERT_TRUE(rig.runUntil([&] { return sent && !rig.kernel.programAwake(); }));
  rig.terminal.pump();
  const std::string after = rig.terminal.drawn().substr(before);
  const std::string id = "veldrix-" + std::to_string(getpid()) + "-1";
  EXPECT_NE(after.find("\x1b]99;i=" + id + ":d=0;Veldrix\x1b\\\x1b]99;i=" + id + ":d=1:p=body;14:30 Dentist\x1b\\"),
            std::string::npos)
      << "kitty's notification";
}

}  // namespace
