#include <gtest/gtest.h>

#include "host/shell/cp437_image.h"
#include "host/shell/emulator.h"
#include "host/shell/shell_renderer.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"

namespace {

using shell::Emulator;

TEST(ScreenImage, CellsBecomeCodePage437AndPcAttributes) {
  struct Case {
    const char* output;
    uint8_t character;
    uint8_t attribute;
  };
  const Case cases[] = {
      {"A", 'A', 0x07},
      {"\x1b[31mR", 'R', 0x04},               // ANSI red is PC colour 4
      {"\x1b[1;34mB", 'B', 0x09},             // bold blue: bright blue
      {"\x1b[33;44mY", 'Y', 0x16},            // yellow on blue: brown on blue
      {"\x1b[93mY", 'Y', 0x0E},               // bright yellow
      {"\x1b[7mI", 'I', 0x70},                // reverse
      {"\xc3\xa9", 0x82, 0x07},               // e acute has a CP437 code
      {"\xe2\x94\x80", 0xC4, 0x07},           // box drawing
      {"\xe2\x82\xac", '?', 0x07},            // the euro sign has none
      {"\x1b[38;2;250;90;80mX", 'X', 0x0C},   // RGB to the nearest PC colour
      {"\x1b[38;5;63mX", 'X', 0x09},          // the 256-colour cube
      {"\x1b[48;5;232mX", 'X', 0x07},         // a near-black grey background
  };
  machine::FakeClock clock({2026, 1, 1});
  machine::Pc pc(clock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    Emulator e(25, 80);
    e.write(c.output);
    shell::writeScreenImage(e, pc.machine);
    EXPECT_EQ(pc.machine.memory().read8(0xB800, 0), c.character);
    EXPECT_EQ(pc.machine.memory().read8(0xB800, 1), c.attribute);
  }
}

TEST(ScreenImage, CursorAndRowsTheShellDoesNotHave) {
  machine::FakeClock clock({2026, 1, 1});
  machine::Pc pc(clock);
  Emulator e(24, 80);
  for (int i = 0; i < 30; ++i) e.write("\x1b[44mline\r\n");
  e.write("ab");
  shell::writeScreenImage(e, pc.machine);
  machine::CursorState cursor = pc.video.cursor();
  EXPECT_EQ(cursor.row, 23);
  EXPECT_EQ(cursor.column, 2);
  // Row 25 is not the shell's: blank in the PC's grey on black.
  EXPECT_EQ(pc.machine.memory().read8(0xB800, 24 * 160), ' ');
  EXPECT_EQ(pc.machine.memory().read8(0xB800, 24 * 160 + 1), 0x07);
}

// What the renderer sends, read back by another emulator, is what the
// shell wrote: every cell's text, colours and attributes.
TEST(ShellRendering, TheTerminalGetsTheShellsCellsAsWritten) {
  const char* outputs[] = {
      "plain text\r\nsecond line",
      "\xe2\x82\xac euro, \xe4\xb8\xad wide, e\xcc\x81 combined",
      "\x1b[1;31mbold red\x1b[0m \x1b[38;2;10;200;30mrgb\x1b[0m \x1b[48;5;123mindexed\x1b[0m",
      "\x1b[4munder\x1b[24m \x1b[3mitalic\x1b[23m \x1b[7mreverse",
      "\x1b[10;70Hnear the end of a row\x1b[1;1Htop",
      "\x1b[2J\x1b[5;5Hcleared \x1b[?25l",
      "\x1b[9mstruck\x1b[29m \x1b[21mdouble\x1b[24m \x1b[4:3mcurly\x1b[24m \x1b[4mplain\x1b[0m",
  };
  for (const char* out : outputs) {
    SCOPED_TRACE(out);
    Emulator shellScreen(25, 80), userScreen(25, 80);
    shell::ShellRenderer renderer;
    shellScreen.write("first frame");
    userScreen.write(renderer.render(shellScreen));
    shellScreen.write(out);
    std::string frame = renderer.render(shellScreen);
    for (char ch : frame) EXPECT_TRUE(ch == '\x1b' || uint8_t(ch) >= 0x20) << "no control byte but ESC";
    EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos) << "nothing cleared: it may land in the scrollback";
    userScreen.write(frame);
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) ASSERT_EQ(userScreen.cell(r, c), shellScreen.cell(r, c)) << r << "," << c;
    EXPECT_EQ(userScreen.cursorVisible(), shellScreen.cursorVisible());
    if (shellScreen.cursorVisible()) {
      EXPECT_EQ(userScreen.cursorRow(), shellScreen.cursorRow());
      EXPECT_EQ(userScreen.cursorColumn(), shellScreen.cursorColumn());
    }
  }
}

TEST(ShellRendering, ControlCharactersInCellsNeverReachTheTerminal) {
  Emulator e(25, 80);
  shell::ShellRenderer renderer;
  e.write("\xc2\x9b" "31m");  // C1 CSI as UTF-8: the emulator must not keep it as text
  std::string frame = renderer.render(e);
  EXPECT_EQ(frame.find("\xc2\x9b"), std::string::npos);
}

TEST(ShellKeys, KeysBecomeTheBytesTheEmulatorsModesCallFor) {
  struct Case {
    const char* modes;  // what the shell's program set first
    uint8_t character, scan;
    bool keypad;
    const char* bytes;
  };
  const Case cases[] = {
      {"", 'a', 0x1E, false, "a"},
      {"", 0x0D, 0x1C, false, "\r"},
      {"", 0x08, 0x0E, false, "\x7f"},         // Backspace as terminals send it
      {"", 0x08, 0x23, false, "\x08"},         // Ctrl-H stays Ctrl-H
      {"", 0x03, 0x2E, false, "\x03"},         // Ctrl-C
      {"", 0x1B, 0x01, false, "\x1b"},
      {"", 0x09, 0x0F, false, "\t"},
      {"", 0x00, 0x0F, false, "\x1b[Z"},       // Shift-Tab
      {"", 0x00, 0x48, false, "\x1b[A"},
      {"\x1b[?1h", 0x00, 0x48, false, "\x1bOA"},  // application cursor keys
      {"\x1b[?1h", 0xE0, 0x50, false, "\x1bOB"},  // the grey arrow too
      {"", 0x00, 0x73, false, "\x1b[1;5D"},    // Ctrl-Left
      {"", 0x00, 0x3B, false, "\x1bOP"},       // F1
      {"", 0x00, 0x3F, false, "\x1b[15~"},     // F5
      {"", 0x00, 0x86, false, "\x1b[24~"},     // F12
      {"", 0x00, 0x2D, false, "\x1bx"},        // Alt-X
      {"", 0x00, 0x7B, false, "\x1b" "4"},     // Alt-4
      {"", 0x82, 0x00, false, "\xc3\xa9"},     // a CP437 letter as UTF-8
      {"\x1b=", '7', 0x47, true, "\x1bOw"},    // keypad mode, from the keypad
      {"\x1b=", '7', 0x08, false, "7"},        // keypad mode, the digit row
      {"", '7', 0x47, true, "7"},              // no keypad mode
      {"\x1b=", 0x0D, 0xE0, true, "\x1bOM"},   // keypad Enter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Emulator e(25, 80);
    e.write(c.modes);
    e.takeOutput();
    e.key(c.character, c.scan, c.keypad);
    EXPECT_EQ(e.takeOutput(), c.bytes);
  }
}

}  // namespace

namespace {

TEST(ShellRendering, ANarrowTerminalShowsTheColumnsItHasWithoutWrapping) {
  Emulator shellScreen(25, 80), userScreen(25, 60);
  shell::ShellRenderer renderer;
  shellScreen.write("\x1b[1;1H" + std::string(79, 'a') + "Z\x1b[2;1Hsecond\x1b[3;60H\xe4\xb8\xad");
  userScreen.write(renderer.render(shellScreen, 60));
  EXPECT_EQ(userScreen.rowText(0), std::string(60, 'a'));
  EXPECT_EQ(userScreen.rowText(1), "second") << "rows stay apart";
  EXPECT_EQ(userScreen.rowText(2), "") << "a wide glyph the edge would cut is left out";
}

}  // namespace

namespace {

std::string scrolledOffText(const Emulator& e, int line) {
  std::string out;
  for (int c = 0; c < e.scrolledOffColumns(); ++c) {
    shell::ShellCell cell = e.scrolledOffCell(line, c);
    if (cell.ch) out += char(cell.ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Lines that leave the top of the shell's main screen go on into the real
// terminal's own scrollback, in order, each once, and the screen shows
// what the shell's does.
TEST(ShellRendering, LinesScrolledOffGoIntoTheTerminalsScrollback) {
  Emulator shellScreen(5, 20), userScreen(5, 20);
  shell::ShellRenderer renderer;
  shell::ShellFrame frame{5, 20, true, 0, 0};
  std::vector<std::string> expected;
  int n = 0;
  auto print = [&](int lines) {
    for (int i = 0; i < lines; ++i) {
      ++n;
      shellScreen.write("\r\n\x1b[3" + std::to_string(n % 8) + "mline " + std::to_string(n));
    }
  };
  userScreen.write(renderer.render(shellScreen, frame));
  shellScreen.forgetScrolledOff();
  for (int burst : {1, 7, 3, 0, 12}) {
    print(burst);
    for (int i = 0; i < shellScreen.scrolledOffLines(); ++i) expected.push_back(scrolledOffText(shellScreen, i));
    userScreen.write(renderer.render(shellScreen, frame));
    shellScreen.forgetScrolledOff();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 20; ++c) ASSERT_EQ(userScreen.cell(r, c), shellScreen.cell(r, c)) << burst << ": " << r << "," << c;
  }
  ASSERT_EQ(expected.size(), 19u);  // 23 lines and a blank first one, less the five on the screen
  ASSERT_EQ(userScreen.scrolledOffLines(), int(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scrolledOffText(userScreen, int(i)), expected[i]) << i;
  EXPECT_EQ(expected[1], "line 1");
}

// While the program is awake its window covers the top left: the shell's
// screen is drawn only around it, and the cursor is the window's.
TEST(ShellRendering, AroundTheProgramsWindow) {
  Emulator shellScreen(6, 30), userScreen(6, 30);
  for (int r = 0; r < 6; ++r) userScreen.write("\x1b[" + std::to_string(r + 1) + ";1H" + std::string(30, 'X'));
  for (int r = 0; r < 6; ++r) shellScreen.write("\x1b[" + std::to_string(r + 1) + ";1H" + std::string(30, char('a' + r)));
  shell::ShellRenderer renderer;
  userScreen.write("\x1b[2;3H");
  std::string frame = renderer.render(shellScreen, shell::ShellFrame{6, 30, true, 4, 20});
  userScreen.write(frame);
  for (int r = 0; r < 6; ++r) {
    std::string want = r < 4 ? std::string(20, 'X') + std::string(10, char('a' + r)) : std::string(30, char('a' + r));
    EXPECT_EQ(userScreen.rowText(r), want) << r;
  }
  EXPECT_EQ(frame.find("\x1b[?25"), std::string::npos) << "the cursor's visibility is the window's";
}

}  // namespace

namespace {

// A burst longer than the lines kept: the last of them, in order, whether
// it comes in one write or in many.
TEST(ShellRendering, OfALongBurstTheLastLinesScrolledOffAreKept) {
  for (bool oneWrite : {true, false}) {
    SCOPED_TRACE(oneWrite);
    Emulator e(25, 80);
    std::string burst;
    for (int i = 1; i <= 5000; ++i) burst += "line " + std::to_string(i) + "\r\n";
    if (oneWrite) {
      e.write(burst);
    } else {
      for (size_t at = 0; at < burst.size(); at += 4096) e.write(std::string_view(burst).substr(at, 4096));
    }
    ASSERT_EQ(e.scrolledOffLines(), Emulator::kKeptLines);
    // 5000 lines and the cursor's empty one: 24 of them on the screen.
    EXPECT_EQ(scrolledOffText(e, Emulator::kKeptLines - 1), "line 4976");
    EXPECT_EQ(scrolledOffText(e, 0), "line 2977");
    EXPECT_EQ(e.rowText(0), "line 4977");
  }
}

}  // namespace
