#include <gtest/gtest.h>

#include "host/shell/cp437_image.h"
#include "host/shell/emulator.h"
#include "host/shell/input_splitter.h"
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

TEST(ShellKeys, PastesKeepTheirBracketsWhenTheShellAskedForThem) {
  Emulator e(25, 80);
  e.paste(U"ab\rc");
  EXPECT_EQ(e.takeOutput(), "ab\rc");
  e.write("\x1b[?2004h");
  e.paste(U"ab\u20ac");
  EXPECT_EQ(e.takeOutput(), "\x1b[200~ab\xe2\x82\xac\x1b[201~");
}

TEST(InputSplitting, TextThePcCannotCarryAndPastesGoAroundTheKeyboard) {
  using Kind = shell::InputRun::Kind;
  using Run = shell::InputRun;
  struct Case {
    std::vector<std::string> feeds;
    std::vector<Run> runs;
  };
  const Case cases[] = {
      {{"ls\r"}, {Run{Kind::Keys, {}, "ls\r"}}},
      {{"caf\xc3\xa9"}, {Run{Kind::Keys, {}, "caf\xc3\xa9"}}},  // CP437 has it: a key
      {{"a\xe2\x82\xac" "b"}, {Run{Kind::Keys, {}, "a"}, Run{Kind::Text, U"\u20ac", {}}, Run{Kind::Keys, {}, "b"}}},
      {{"x\x1b[200~p\xe2\x82\xac\r\x1b[201~y"},
       {Run{Kind::Keys, {}, "x"}, Run{Kind::Paste, U"p\u20ac\r", {}}, Run{Kind::Keys, {}, "y"}}},
      // Split anywhere: in a marker, in a character.
      {{"\x1b[20", "0~pa", "ste\x1b[2", "01~"}, {Run{Kind::Paste, U"paste", {}}}},
      {{"\xe2\x82", "\xac"}, {Run{Kind::Text, U"\u20ac", {}}}},
      // Other escape sequences are keys for the decoder.
      {{"\x1b[A\x1b" "b"}, {Run{Kind::Keys, {}, "\x1b[A\x1b" "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feeds.front());
    shell::InputSplitter s;
    std::vector<Run> got;
    for (const std::string& f : c.feeds)
      for (Run& r : s.feed(f)) {
        if (!got.empty() && got.back().kind == r.kind && r.kind == Kind::Keys) got.back().bytes += r.bytes;
        else got.push_back(r);
      }
    EXPECT_EQ(got, c.runs);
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
