// The bytes xterm sends for each key, which the shell's programs are told
// to expect (TERM=xterm-256color): what the resident host sends for a key
// that came in another terminal's form.
#include <gtest/gtest.h>

#include "host/terminal/xterm_keys.h"

namespace {

using host::terminal::KeyModes;
using host::terminal::xtermBytes;
using machine::KeyStroke;
namespace scan = machine::scan;
namespace mod = machine::mod;

// Set 1 scan codes name key positions, not characters; on the digit row the code is the digit plus
// one, so 2 is 0x03 and 8 is 0x09.
constexpr uint8_t kPeriod = 0x34, kSlash = 0x35, kTwo = 0x03, kEight = 0x09;

// A KeyStroke here is scan code, modifier bits, character. The last case has no scan code, so the
// character alone must decide: 0x82 is é in code page 437, U+00E9, which is C3 A9 in UTF-8.
TEST(XtermKeys, EachKeyAsXtermSendsIt) {
  struct Case {
    const char* name;
    KeyStroke key;
    KeyModes modes;
    // A std::string, as one expected answer is a NUL byte and the comparison must go by length.
    std::string bytes;
  };
  // Built by count, because the literal "\0" would convert to an empty string.
  const std::string nul(1, '\0');
  // Both mode flags are off in normal and on in application, which changes unmodified cursor keys,
  // End and the keypad star from their normal form to ESC O.
  const KeyModes normal{}, application{true, true};
  // The modifier parameter is 1 plus Shift 1, Alt 2, Ctrl 4: Ctrl-Alt-Right gives 1 + 4 + 2 = 7. A
  // modified cursor key keeps the ESC [ form even in application mode, as Shift-Up shows. In
  // Alt-Shift-A the literal is split because a hex escape would take the A as another digit.
  const Case cases[] = {
      {"a", {scan::kA, 0, 0}, normal, "a"},
      {"Shift-A", {scan::kA, mod::kShift, 0}, normal, "A"},
      {"Alt-Shift-A", {scan::kA, mod::kShift | mod::kAlt, 0}, normal, "\x1b" "A"},
      {"Ctrl-A", {scan::kA, mod::kCtrl, 0}, normal, "\x01"},
      {"Ctrl-Alt-E", {scan::kE, mod::kCtrl | mod::kAlt, 0}, normal, "\x1b\x05"},
      {"Ctrl-H", {scan::kH, mod::kCtrl, 0}, normal, "\x08"},
      {"Ctrl-Space", {scan::kSpace, mod::kCtrl, 0}, normal, nul},
      {"Ctrl-2", {kTwo, mod::kCtrl, 0}, normal, nul},
      {"Ctrl-8", {kEight, mod::kCtrl, 0}, normal, "\x7f"},
      {"Ctrl-/", {kSlash, mod::kCtrl, 0}, normal, "\x1f"},
      {"Alt-.", {kPeriod, mod::kAlt, 0}, normal, "\x1b."},
      {"Alt-?", {kSlash, mod::kAlt | mod::kShift, 0}, normal, "\x1b?"},
      {"Alt-Space", {scan::kSpace, mod::kAlt, 0}, normal, "\x1b "},
      {"Enter", {scan::kEnter, 0, 0}, normal, "\r"},
      {"Alt-Enter", {scan::kEnter, mod::kAlt, 0}, normal, "\x1b\r"},
      {"Backspace", {scan::kBackspace, 0, 0}, normal, "\x7f"},
      {"Alt-Backspace", {scan::kBackspace, mod::kAlt, 0}, normal, "\x1b\x7f"},
      {"Ctrl-Backspace", {scan::kBackspace, mod::kCtrl, 0}, normal, "\x08"},
      {"Tab", {scan::kTab, 0, 0}, normal, "\t"},
      {"Shift-Tab", {scan::kTab, mod::kShift, 0}, normal, "\x1b[Z"},
      {"Escape", {scan::kEscape, 0, 0}, normal, "\x1b"},
      {"Up", {scan::kUp, 0, 0}, normal, "\x1b[A"},
      {"Up, application", {scan::kUp, 0, 0}, application, "\x1bOA"},
      {"Shift-Up", {scan::kUp, mod::kShift, 0}, application, "\x1b[1;2A"},
      {"Ctrl-Alt-Right", {scan::kRight, mod::kCtrl | mod::kAlt, 0}, normal, "\x1b[1;7C"},
      {"Ctrl-Shift-Left", {scan::kLeft, mod::kCtrl | mod::kShift, 0}, normal, "\x1b[1;6D"},
      {"Home", {scan::kHome, 0, 0}, normal, "\x1b[H"},
      {"End, application", {scan::kEnd, 0, 0}, application, "\x1bOF"},
      {"Shift-Home", {scan::kHome, mod::kShift, 0}, normal, "\x1b[1;2H"},
      {"Ins", {scan::kInsert, 0, 0}, normal, "\x1b[2~"},
      {"Shift-Del", {scan::kDelete, mod::kShift, 0}, normal, "\x1b[3;2~"},
      {"Alt-PgUp", {scan::kPgUp, mod::kAlt, 0}, normal, "\x1b[5;3~"},
      {"F1", {scan::kF1, 0, 0}, normal, "\x1bOP"},
      {"Shift-F1", {scan::kF1, mod::kShift, 0}, normal, "\x1b[1;2P"},
      {"F5", {0x3F, 0, 0}, normal, "\x1b[15~"},
      {"Ctrl-F10", {scan::kF10, mod::kCtrl, 0}, normal, "\x1b[21;5~"},
      {"F12", {scan::kF12, 0, 0}, normal, "\x1b[24~"},
      {"keypad *", {scan::kKeypadStar, 0, 0}, normal, "*"},
      {"keypad *, application", {scan::kKeypadStar, 0, 0}, application, "\x1bOj"},
      {"a code page 437 letter", {0, 0, 0x82}, normal, "\xc3\xa9"},
  };
  // The trace puts the key's name into a failure message, since the rows share the same two
  // checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> got = xtermBytes(c.key, c.modes);
    // Must be an ASSERT: the next line dereferences the optional. A key without bytes therefore
    // ends the test, while wrong bytes let the remaining rows run.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.bytes);
  }
}

// Nothing is an empty optional, distinct from an empty string: Ctrl by itself and NumLock send no
// bytes.
TEST(XtermKeys, KeysXtermHasNotGiveNothing) {
  EXPECT_FALSE(xtermBytes(KeyStroke{scan::kCtrl, 0, 0}, {}));
  EXPECT_FALSE(xtermBytes(KeyStroke{scan::kNumLock, 0, 0}, {}));
}

}  // namespace
