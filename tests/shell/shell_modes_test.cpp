/*
 * Checks both directions of mode tracking: a watcher turns the shell's output into a ShellModes
 * value, and modeChanges turns two such values into the escape sequences that lead a terminal from
 * the first to the second.
 */
#include <gtest/gtest.h>

#include "host/shell/shell_modes.h"

namespace shell {
// It stands in namespace shell because gtest finds PrintTo through the argument's namespace. A
// blink that was never set prints as -1, apart from 0 for off.
void PrintTo(const ShellModes& m, std::ostream* os) {
  *os << "keys " << m.keys.applicationCursor << m.keys.applicationKeypad << " mouse " << m.mouseTracking << " utf8 "
      << m.mouseUtf8 << " sgr " << m.mouseSgr << " urxvt " << m.mouseUrxvt << " focus " << m.focusEvents
      << " paste " << m.bracketedPaste << " blink " << (m.cursorBlink ? int(*m.cursorBlink) : -1) << " style "
      << m.cursorStyle << " title " << m.title.value_or("(none)");
}
}  // namespace shell

namespace {

using shell::ModeWatcher;
using shell::ShellModes;

TEST(ShellModes, TheWatcherFollowsWhatTheShellsProgramSets) {
  struct Case {
    std::vector<std::string> reads;  // as the pty gave them, cut anywhere
    ShellModes modes;
  };
  ShellModes paste;
  paste.bracketedPaste = true;
  ShellModes vimLike;
  vimLike.keys = {true, true};
  vimLike.mouseTracking = 1002;
  vimLike.mouseSgr = true;
  vimLike.bracketedPaste = true;
  vimLike.focusEvents = true;
  vimLike.cursorStyle = 6;
  vimLike.title = "vim - notes";
  ShellModes blink;
  blink.cursorBlink = true;
  // The full reset is written in two pieces, "\x1b" "c", since c is a hex digit and would run into
  // the escape.
  const Case cases[] = {
      {{"\x1b[?2004h"}, paste},
      {{"text \x1b[?20", "04h more"}, paste},
      {{"\x1b[?1h\x1b=\x1b[?1000h\x1b[?1002;1006h\x1b[?2004h\x1b[?1004h\x1b[6 q\x1b]2;vim - notes\a"}, vimLike},
      {{"\x1b]0;vim - notes\x1b\\", "\x1b[?1h\x1b=\x1b[?1002h\x1b[?1006h\x1b[?2004h\x1b[?1004h\x1b[6 q"}, vimLike},
      // turned off again, and a reset
      {{"\x1b[?2004h\x1b[?1000h\x1b[?2004l\x1b[?1000l"}, ShellModes{}},
      {{"\x1b[?1h\x1b=\x1b[?1003h\x1b" "c"}, ShellModes{}},
      {{"\x1b[?1h\x1b=\x1b[!p"}, ShellModes{}},
      {{"\x1b[?12h"}, blink},
      // an escape inside a title ends it: nothing of it is the title
      {{"\x1b]2;a\x1b[31mb\a"}, ShellModes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reads.front());
    ModeWatcher w;
    // One watcher takes all the reads of a case, so it must hold "\x1b[?20" until "04h" completes
    // mode 2004.
    for (const std::string& r : c.reads) w.write(r);
    EXPECT_EQ(w.modes(), c.modes);
  }
}

TEST(ShellModes, ChangesTakeTheRealTerminalFromOneSetToAnother) {
  ShellModes off, on;
  on.keys = {true, true};
  on.mouseTracking = 1000;
  on.mouseSgr = true;
  on.bracketedPaste = true;
  on.focusEvents = true;
  on.cursorStyle = 2;
  on.cursorBlink = true;
  on.title = "t";
  EXPECT_EQ(shell::modeChanges(off, on),
            "\x1b[?1h\x1b=\x1b[?1000h\x1b[?1006h\x1b[?1004h\x1b[?2004h\x1b[?12h\x1b[2 q\x1b]2;t\a");
  // The title has no way back: going to a set without one sends nothing for it.
  EXPECT_EQ(shell::modeChanges(on, off), "\x1b[?1l\x1b>\x1b[?1000l\x1b[?1006l\x1b[?1004l\x1b[?2004l\x1b[?12l\x1b[0 q");
  EXPECT_EQ(shell::modeChanges(on, on), "");
  ShellModes other = on;
  other.mouseTracking = 1003;
  // Only the new tracking mode is sent; 1000 is not turned off first.
  EXPECT_EQ(shell::modeChanges(on, other), "\x1b[?1003h");
}

}  // namespace
