// Every key the real terminal sends reaches the shell's program as that
// key, in xterm's form, in order; the hot key and what follows it are the
// program's.
#include <gtest/gtest.h>

#include "shell_rig.h"

namespace {

using shell_testing::ShellRig;
using shell_testing::Wake;

std::string fileText(const std::string& path) { return testing_support::fileContents(path); }

std::string hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x ", c);
    out += b;
  }
  return out;
}

bool rowIs(ShellRig& rig, const std::string& text) {
  for (const std::string& r : rig.terminal.rows())
    if (r == text) return true;
  return false;
}

// Starts a program in the shell that logs count raw bytes to the file
// log, each as soon as it comes.
void startLogger(ShellRig& rig, size_t count) {
  ASSERT_TRUE(rig.runUntilShown("$"));
  rig.terminal.type("stty raw -echo; printf 'ready\\r\\n'; dd bs=1 count=" + std::to_string(count) +
                    " of=log 2>/dev/null; stty sane; echo logged\r");
  ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "ready"); })) << rig.terminal.screenText();
}

TEST(KeysToShell, EveryKeyArrivesWholeAndInOrderAsXtermSendsIt) {
  struct Key {
    const char* name;
    std::string sent, received;
  };
  const std::vector<Key> keys = {
      {"Shift-Right", "\x1b[1;2C", "\x1b[1;2C"},  {"Shift-Left", "\x1b[1;2D", "\x1b[1;2D"},
      {"Shift-Up", "\x1b[1;2A", "\x1b[1;2A"},     {"Shift-Home", "\x1b[1;2H", "\x1b[1;2H"},
      {"Shift-Ins", "\x1b[2;2~", "\x1b[2;2~"},    {"Shift-Del", "\x1b[3;2~", "\x1b[3;2~"},
      {"Ctrl-Up", "\x1b[1;5A", "\x1b[1;5A"},      {"Ctrl-Down", "\x1b[1;5B", "\x1b[1;5B"},
      {"Ctrl-Del", "\x1b[3;5~", "\x1b[3;5~"},     {"Alt-Up", "\x1b[1;3A", "\x1b[1;3A"},
      {"Alt-PgUp", "\x1b[5;3~", "\x1b[5;3~"},     {"Ctrl-Alt-Right", "\x1b[1;7C", "\x1b[1;7C"},
      {"Alt-.", "\x1b.", "\x1b."},                {"Alt-,", "\x1b,", "\x1b,"},
      {"Alt-/", "\x1b/", "\x1b/"},                {"Alt-'", "\x1b'", "\x1b'"},
      {"Alt-\\", "\x1b\\", "\x1b\\"},             {"Alt-`", "\x1b`", "\x1b`"},
      {"Alt-<", "\x1b<", "\x1b<"},                {"Alt-?", "\x1b?", "\x1b?"},
      {"Alt-Enter", "\x1b\r", "\x1b\r"},          {"Alt-Backspace", "\x1b\x7f", "\x1b\x7f"},
      {"Alt-Tab", "\x1b\t", "\x1b\t"},            {"Alt-Space", "\x1b ", "\x1b "},
      {"Ctrl-H", "\x08", "\x08"},                 {"Ctrl-Space", std::string(1, '\0'), std::string(1, '\0')},
      {"Alt-Shift-A", "\x1b" "A", "\x1b" "A"},    {"Ctrl-Shift-Left", "\x1b[1;6D", "\x1b[1;6D"},
      {"a", "a", "a"},                            {"Enter", "\r", "\r"},
      {"Backspace", "\x7f", "\x7f"},              {"F1", "\x1bOP", "\x1bOP"},
      {"Shift-F5", "\x1b[15;2~", "\x1b[15;2~"},   {"e acute", "\xc3\xa9", "\xc3\xa9"},
      {"euro sign", "\xe2\x82\xac", "\xe2\x82\xac"},
      // other terminals' forms, in xterm's
      {"Home VT220", "\x1b[1~", "\x1b[H"},        {"Shift-Up rxvt", "\x1b[a", "\x1b[1;2A"},
      {"Alt-Up rxvt", "\x1b\x1b[A", "\x1b[1;3A"}, {"Ctrl-Alt-A 8-bit", "\xc2\x81", "\x1b\x01"},
      {"Escape :wq Enter", "\x1b:wq\r", "\x1b:wq\r"},
      // not keys: in their place in the stream
      {"a paste", "\x1b[200~p\xe2\x82\xac\r\x1b[201~", "\x1b[200~p\xe2\x82\xac\r\x1b[201~"},
      {"a mouse click", "\x1b[<0;5;6M", "\x1b[<0;5;6M"},
      {"focus in", "\x1b[I", "\x1b[I"},
  };
  std::string sent, received;
  for (const Key& k : keys) {
    sent += k.sent;
    received += k.received;
  }
  ShellRig rig;
  rig.goResident();
  startLogger(rig, received.size());
  // All at once: more keys than the BIOS buffer holds, in one read.
  rig.terminal.type(sent);
  ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "logged"); }))
      << rig.terminal.screenText() << hex(fileText(rig.dir.path() + "/log")) << "\nwanted " << hex(received);
  std::string got = fileText(rig.dir.path() + "/log");
  EXPECT_EQ(hex(got), hex(received));
  // Key by key, so that a failure names the key.
  size_t at = 0;
  for (const Key& k : keys) {
    EXPECT_EQ(hex(got.substr(at, k.received.size())), hex(k.received)) << k.name;
    at += k.received.size();
  }
  EXPECT_TRUE(rig.wakes.empty()) << "no key of these is the hot key";
}

TEST(KeysToShell, ALoneEscapeGoesOnItsOwnOnceTheTimeOutIsOver) {
  ShellRig rig;
  rig.goResident();
  startLogger(rig, 2);
  rig.terminal.type("\x1b");
  // Shown to have gone by itself: the log has it before anything follows.
  ASSERT_TRUE(rig.runUntil([&] { return fileText(rig.dir.path() + "/log") == "\x1b"; }))
      << hex(fileText(rig.dir.path() + "/log"));
  rig.terminal.type("x");
  ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "logged"); }));
  EXPECT_EQ(fileText(rig.dir.path() + "/log"), "\x1bx");
}

// The hot key in each form a terminal sends it, with keys after it in the
// same read: it pops the program up, the keys are the program's (as in a
// PC's keyboard buffer), and nothing of either reaches the shell.
TEST(KeysToShell, TheHotKeyAndTheKeysAfterItAreTheProgramsNotTheShells) {
  const char* forms[] = {"\x1b\x05", "\xc2\x85", "\x85", "\x1b[27;7;101~", "\x1b[101;7u"};
  for (const char* form : forms) {
    SCOPED_TRACE(hex(form));
    ShellRig rig;
    rig.awakeStep = [&] {
      if (rig.programKeys.size() == 4) rig.terminal.type("\x1bq");
    };
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type("echo before ");
    ASSERT_TRUE(rig.runUntilShown("$ echo before"));
    rig.terminal.type(std::string(form) + "abc1");
    ASSERT_TRUE(rig.runUntil([&] { return rig.programKeys.size() == 5 && !rig.kernel.programAwake(); }))
        << rig.terminal.screenText();
    ASSERT_EQ(rig.wakes.size(), 1u);
    EXPECT_EQ(rig.wakes[0].reason, 6);
    EXPECT_EQ(rig.programKeys, (std::vector<uint16_t>{0x1E61, 0x3062, 0x2E63, 0x0231, ShellRig::kAltQ}));
    rig.terminal.type("after\r");
    EXPECT_TRUE(rig.runUntil([&] { return rowIs(rig, "before after"); })) << rig.terminal.screenText();
    EXPECT_TRUE(rowIs(rig, "$ echo before after")) << "the shell's line holds none of the program's keys";
  }
}

// Under a UTF-8 locale the line discipline erases a whole character.
TEST(KeysToShell, BackspaceErasesAWholeUtf8Character) {
  struct Case {
    bool utf8;
    std::string file;
  };
  const Case cases[] = {{true, "\n"}, {false, "\xc3\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    ShellRig::Options o;
    o.utf8 = c.utf8;
    ShellRig rig(o);
    rig.goResident();
    ASSERT_TRUE(rig.runUntilShown("$"));
    rig.terminal.type("cat > f; echo written\r");
    ASSERT_TRUE(rig.runUntilShown("$ cat > f; echo written"));
    rig.terminal.type("\xc3\xa9\x7f\r\x04");
    ASSERT_TRUE(rig.runUntil([&] { return rowIs(rig, "written"); })) << rig.terminal.screenText();
    EXPECT_EQ(hex(fileText(rig.dir.path() + "/f")), hex(c.file));
  }
}

}  // namespace
