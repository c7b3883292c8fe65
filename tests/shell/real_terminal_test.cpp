// What the real terminal gets from the resident host: the modes the
// shell's program sets (taken back while the program is awake), the
// shell's lines in its scrollback, and the whole window.
#include <gtest/gtest.h>

#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;

constexpr char kCtrlAltE[] = "\x1b\x05";
constexpr char kAltQ[] = "\x1bq";

// The whole row has to match, so the echoed command line, which also ends in "echo set", does not
// count as the output "set".
bool rowIs(ShellRig& rig, const std::string& text) {
  for (const std::string& r : rig.terminal.rows())
    if (r == text) return true;
  return false;
}

// Searches the raw bytes sent to the terminal, not the screen they produce. Passing an earlier
// drawn().size() as from leaves out everything sent before that moment.
bool drawnSince(ShellRig& rig, size_t from, const std::string& bytes) {
  return rig.terminal.drawn().find(bytes, from) != std::string::npos;
}

TEST(RealTerminal, TheShellsModesAreSetOnItWhileAsleepAndTakenBackAtEachPopUp) {
  ShellRig rig;
  bool popped = false;
  size_t mark = 0;
  rig.awakeStep = [&] {
    rig.terminal.pump();
    if (!popped && rig.programShown()) {
      popped = true;
      EXPECT_TRUE(drawnSince(rig, mark, "\x1b[?1049h")) << "the program on the alternate screen";
      for (const char* off : {"\x1b[?2004l", "\x1b[?1002l", "\x1b[?1006l", "\x1b>", "\x1b[?1l"})
        EXPECT_TRUE(drawnSince(rig, mark, off)) << "taken back: " << off + 1;
      // Moved before Alt-Q is typed, so the restore checks at the end see only what was sent after
      // this point and not the mode changes of the pop-up itself.
      mark = rig.terminal.drawn().size();
      rig.terminal.type(kAltQ);
    }
  };
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // The last two, the cursor shape and the title, have no entry in the list of modes taken back;
  // they are checked only as set and as restored.
  const char* on[] = {"\x1b[?2004h", "\x1b[?1002h", "\x1b[?1006h", "\x1b=", "\x1b[?1h", "\x1b[5 q", "\x1b]2;my title\a"};
  EXPECT_FALSE(drawnSince(rig, 0, "\x1b[?2004h")) << "would have been seen";
  // The shell echoes this line with \033 as four plain characters, so only printf's output can
  // supply the real escape bytes searched for below.
  rig.terminal.type("printf '\\033[?2004h\\033[?1002h\\033[?1006h\\033=\\033[?1h\\033[5 q\\033]2;my title\\007'; echo set\r");
  ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "set"); }));
  ASSERT_TRUE(rig.runUntil([&] { return drawnSince(rig, 0, "\x1b]2;my title\a"); }));
  for (const char* m : on) EXPECT_TRUE(drawnSince(rig, 0, m)) << "set on the real terminal: " << m + 1;

  mark = rig.terminal.drawn().size();
  rig.terminal.type(kCtrlAltE);
  // Without popped this would hold at once: before the hot key is handled the program is asleep
  // and "set" is already on the screen.
  ASSERT_TRUE(rig.runUntil([&] { return popped && !rig.kernel.programAwake() && rowIs(rig, "set"); }));
  ASSERT_TRUE(rig.runUntil([&] { return drawnSince(rig, mark, "\x1b]2;my title\a"); }));
  EXPECT_TRUE(drawnSince(rig, mark, "\x1b[?1049l")) << "back on the main screen";
  for (const char* m : on) EXPECT_TRUE(drawnSince(rig, mark, m)) << "restored at pop-down: " << m + 1;
}

// The shell draws on the main screen: what scrolls off its top goes into
// the terminal's scrollback, every line once and in order.
TEST(RealTerminal, LinesThatScrollOffAreInTheTerminalsScrollback) {
  ShellRig rig;
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("seq 1 300; echo done\r");
  ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "done"); }));
  shell::Emulator& view = rig.terminal.view();
  std::vector<std::string> lines;
  // Lines scrolled off come first, then the visible rows, which gives one list from oldest to
  // newest. Blank lines are dropped and trailing spaces trimmed in the scrollback part, so its
  // text compares equal to plain numbers.
  for (int l = 0; l < view.scrolledOffLines(); ++l) {
    std::string text;
    for (int c = 0; c < view.scrolledOffColumns(); ++c)
      if (char32_t ch = view.scrolledOffCell(l, c).ch) text += char(ch);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) lines.push_back(text);
  }
  for (int r = 0; r < view.rows(); ++r)
    if (!view.rowText(r).empty()) lines.push_back(view.rowText(r));
  auto first = std::find(lines.begin(), lines.end(), "$ seq 1 300; echo done");
  ASSERT_NE(first, lines.end());
  std::vector<std::string> want;
  for (int i = 1; i <= 300; ++i) want.push_back(std::to_string(i));
  want.push_back("done");
  // 300 numbers and "done" make 301 lines. The min keeps the range inside the list when lines are
  // missing, so a loss shows as a failed comparison and not as a read past the end.
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + std::min<long>(301, lines.end() - first - 1)), want);
}

// In a window larger than the PC's screen the program pops up as 80 x 25
// at the top left, the rest of the shell's screen beside and below it.
TEST(RealTerminal, TheProgramsWindowStandsOverTheShellsScreenInALargerWindow) {
  ShellRig::Options o;
  o.rows = 30;
  o.columns = 100;
  ShellRig rig(o);
  std::vector<std::string> overlaid;
  rig.takeScreenAndLeave(overlaid);
  rig.goResident();
  ASSERT_TRUE(rig.runUntilShown("$"));
  // Each number fills 99 of the 100 columns, so no row wraps; 29 of them leave the prompt on row
  // 29, the last of 30, and nothing scrolls.
  rig.terminal.type("clear; for i in $(seq 1 29); do printf '%099d\\n' $i; done\r");
  const std::string last = std::string(97, '0') + "29";
  ASSERT_TRUE(rig.runUntil([&] { return rig.terminal.row(28) == last && rig.terminal.row(29) == "$"; }));
  std::vector<std::string> underneath = rig.terminal.rows();
  rig.terminal.type(kCtrlAltE);
  // The rows equal underneath before the pop-up too, so a filled overlaid is what proves the
  // program came and went.
  ASSERT_TRUE(rig.runUntil([&] { return !overlaid.empty() && rig.terminal.rows() == underneath; }))
      << rig.terminal.screenText();
  // The title's 16 characters and 64 spaces fill the window's 80 columns; the shell's remaining 19
  // digits follow.
  EXPECT_EQ(overlaid[0], "VELDRIX EDITOR 1" + std::string(64, ' ') + underneath[0].substr(80));
  EXPECT_EQ(overlaid[24].substr(80), underneath[24].substr(80)) << "beside the window";
  for (int r = 25; r < 30; ++r) EXPECT_EQ(overlaid[size_t(r)], underneath[size_t(r)]) << "below the window, row " << r;
  EXPECT_EQ(rig.pc.machine.memory().read8(0xB800, 79 * 2), '0') << "video memory holds the top left 80 x 25";
}

}  // namespace
