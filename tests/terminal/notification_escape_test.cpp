// Which notification escape a terminal gets, from what it says it is, and
// the bytes of one notice: nothing in a notice's text can end the escape.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "host/terminal/host_notifications.h"
#include "host/terminal/notification_escape.h"

namespace {

using host::terminal::NotificationEscape;
using host::terminal::TerminalClues;

struct EscapeCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::optional<std::string> versionReply;
  NotificationEscape escape;
};

TerminalClues cluesOf(const EscapeCase& c) {
  TerminalClues clues = TerminalClues::fromEnvironment([&](const char* name) -> const char* {
    auto it = c.environment.find(name);
    return it == c.environment.end() ? nullptr : it->second.c_str();
  });
  clues.versionReply = c.versionReply;
  return clues;
}

TEST(NotificationEscapeChoice, ByWhatTheTerminalSaysItIs) {
  using E = NotificationEscape;
  const EscapeCase cases[] = {
      {"nothing said", {}, std::nullopt, E::None},
      {"plain xterm", {{"TERM", "xterm-256color"}}, std::nullopt, E::None},
      {"xterm's own answer", {{"TERM", "xterm-256color"}}, "XTerm(390)", E::None},
      {"iTerm2", {{"TERM_PROGRAM", "iTerm.app"}}, std::nullopt, E::Osc9},
      {"iTerm2 over ssh", {{"LC_TERMINAL", "iTerm2"}, {"TERM", "xterm-256color"}}, std::nullopt, E::Osc9},
      {"iTerm2's answer", {}, "iTerm2 3.5.0", E::Osc9},
      {"WezTerm", {{"TERM_PROGRAM", "WezTerm"}}, std::nullopt, E::Osc777},
      {"WezTerm's answer", {}, "WezTerm 20240203-110809-5046fc22", E::Osc777},
      {"Ghostty", {{"TERM", "xterm-ghostty"}}, std::nullopt, E::Osc777},
      {"foot", {{"TERM", "foot"}}, std::nullopt, E::Osc777},
      {"foot's answer", {{"TERM", "xterm-256color"}}, "foot(1.16.2)", E::Osc777},
      {"rxvt-unicode", {{"TERM", "rxvt-unicode-256color"}}, std::nullopt, E::Osc777},
      {"kitty", {{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}, std::nullopt, E::Osc99},
      {"kitty with TERM changed", {{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "3"}}, std::nullopt, E::Osc99},
      {"kitty's answer", {}, "kitty(0.35.2)", E::Osc99},
      {"VTE 0.76", {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7600"}}, std::nullopt, E::Osc777},
      {"VTE older than 0.46", {{"TERM", "xterm"}, {"VTE_VERSION", "4200"}}, std::nullopt, E::None},
      {"a TERM_PROGRAM not known", {{"TERM_PROGRAM", "vscode"}, {"KITTY_WINDOW_ID", "1"}}, std::nullopt, E::None},
      {"Apple's Terminal", {{"TERM_PROGRAM", "Apple_Terminal"}}, std::nullopt, E::None},
      // The answer is the terminal itself: variables inherited from kitty
      // do not make an xterm started from it kitty.
      {"xterm started from kitty", {{"KITTY_WINDOW_ID", "1"}, {"TERM", "xterm"}}, "XTerm(390)", E::None},
      {"an unknown answer", {{"VTE_VERSION", "7600"}}, "mintty 3.6.1", E::None},
      // Inside tmux or screen only the bell, whatever leaked in from outside.
      {"tmux in kitty", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"KITTY_WINDOW_ID", "1"}, {"TERM", "tmux-256color"}},
       std::nullopt, E::None},
      {"tmux answering for itself", {{"TMUX", "/tmp/t,1,0"}, {"TERM_PROGRAM", "tmux"}}, "tmux 3.4", E::None},
      {"tmux through sudo", {{"TERM", "screen-256color"}, {"TERM_PROGRAM", "iTerm.app"}}, std::nullopt, E::None},
      {"screen in WezTerm", {{"STY", "1234.pts-0.host"}, {"TERM_PROGRAM", "WezTerm"}}, "WezTerm 2024", E::None},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(host::terminal::notificationEscapeFor(cluesOf(c)), c.escape) << c.name;
}

TEST(NotificationSequence, EachEscapeCarriesTitleAndText) {
  using host::terminal::notificationSequence;
  EXPECT_EQ(notificationSequence(NotificationEscape::Osc9, "Veldrix", "14:30 Dentist", "1"),
            "\x1b]9;Veldrix: 14:30 Dentist\x1b\\");
  EXPECT_EQ(notificationSequence(NotificationEscape::Osc777, "Veldrix", "14:30 Dentist; bring card", "1"),
            "\x1b]777;notify;Veldrix;14:30 Dentist; bring card\x1b\\");
  EXPECT_EQ(notificationSequence(NotificationEscape::Osc99, "Veldrix", "14:30 Dentist", "veldrix-42-7"),
            "\x1b]99;i=veldrix-42-7:d=0;Veldrix\x1b\\\x1b]99;i=veldrix-42-7:d=1:p=body;14:30 Dentist\x1b\\");
  EXPECT_EQ(notificationSequence(NotificationEscape::None, "Veldrix", "14:30 Dentist", "1"), "");
}

TEST(NotificationSequence, NothingInTheTextEndsTheEscapeOrStartsAnother) {
  using host::terminal::notificationSequence;
  // ESC \ and BEL end an OSC, ESC ] starts one, C1 ST (U+009C) ends one
  // where C1 controls are read in UTF-8; a semicolon in the title would
  // move the title's end in OSC 777.
  const std::string text = "a\x1b\\b\x07" "c\x1b]2;owned\x1b\\d\xc2\x9c" "e\r\n\x7f" "f\xe2\x98\xba";
  EXPECT_EQ(notificationSequence(NotificationEscape::Osc777, "Vel;drix", text, "1"),
            "\x1b]777;notify;Veldrix;a\\bc]2;owned\\def\xe2\x98\xba\x1b\\");
}

TEST(HostNotifications, TheTerminalIsAskedAndToldOnlyWhenTheSettingSaysSo) {
  struct Case {
    const char* name;
    bool terminal;
    std::map<std::string, std::string> environment;
    std::string query;
    std::optional<std::string> reply;
    bool escapeWritten;
  } cases[] = {
      {"terminal, kitty by its variable", true, {{"KITTY_WINDOW_ID", "1"}}, "\x1b[>q", std::nullopt, true},
      {"terminal, kitty by its answer", true, {}, "\x1b[>q", "kitty(0.35.2)", true},
      {"terminal, an unknown one", true, {{"TERM", "xterm"}}, "\x1b[>q", "XTerm(390)", false},
      {"terminal inside tmux: not even asked", true, {{"TMUX", "/tmp/t,1,0"}}, "", "kitty(0.35.2)", false},
      {"no terminal in the setting", false, {{"KITTY_WINDOW_ID", "1"}}, "", "kitty(0.35.2)", false},
  };
  for (const Case& c : cases) {
    machine::NotifySetting setting;
    setting.terminal = c.terminal;
    std::string written;
    host::terminal::HostNotifications n(
        setting, cluesOf(EscapeCase{c.name, c.environment, std::nullopt, NotificationEscape::None}),
        [&](std::string_view b) { written += b; });
    EXPECT_EQ(n.startQuery(), c.query) << c.name;
    if (c.reply) n.versionReply(*c.reply);
    // The PC's text: code page 437, the e acute as 82h.
    EXPECT_TRUE(n.send("Veldrix", "14:30 Caf\x82")) << c.name;
    if (c.escapeWritten) {
      EXPECT_NE(written.find("Veldrix"), std::string::npos) << c.name;
      EXPECT_NE(written.find("14:30 Caf\xc3\xa9"), std::string::npos) << c.name << ": the text as UTF-8";
    } else {
      EXPECT_EQ(written, "") << c.name;
    }
    EXPECT_FALSE(n.takeFailure()) << c.name;
  }
}

}  // namespace
