#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host::terminal {

// The escape sequence a terminal shows as a notification of its own:
//   Osc9    ESC ] 9 ; text ST                    iTerm2
//   Osc777  ESC ] 777 ; notify ; title ; text ST WezTerm, foot, Ghostty,
//                                                rxvt-unicode (its notify
//                                                extension), VTE 0.46 and
//                                                later (GNOME Terminal,
//                                                Tilix...; shown where VTE
//                                                was built with it)
//   Osc99   ESC ] 99 ; ... ST, title then body   kitty
// None for every other terminal, and inside tmux or screen, where only
// the bell reaches the user (the multiplexer's own monitoring shows it).
enum class NotificationEscape { None, Osc9, Osc777, Osc99 };

// What the terminal has said it is: the variables it set for the
// programs inside it, and its answer to XTVERSION when it gave one.
struct TerminalClues {
  bool multiplexer = false;  // TMUX or STY set
  std::string term, termProgram, lcTerminal;
  bool kittyWindow = false;  // KITTY_WINDOW_ID set
  int vteVersion = 0;        // VTE_VERSION: 7600 for 0.76
  std::optional<std::string> versionReply;

  static TerminalClues fromEnvironment(const std::function<const char*(const char*)>& getenv);
};

// The XTVERSION query (CSI > q): the answer is DCS > | name and version ST.
constexpr char kVersionQuery[] = "\x1b[>q";

// tmux or screen stands between the program and the terminal: TMUX or
// STY set, or TERM naming one (a multiplexer whose variable was lost on
// the way, through sudo or su).
bool insideMultiplexer(const TerminalClues& clues);

// The answer, when there is one, is the terminal itself speaking: it
// outweighs variables that may have been inherited from another terminal.
// A multiplexer outweighs both.
NotificationEscape notificationEscapeFor(const TerminalClues& clues);

// The bytes of one notice for the escape; empty for None.  Title and text
// are UTF-8; control characters (C0, DEL, C1) are dropped from them, so
// that nothing in them can end the sequence or start another, and the
// title loses its semicolons (OSC 777 ends the title at the first).
// noticeId tells kitty's notices apart (letters, digits and "-"; kitty
// asks for ids unique beyond the one program).
std::string notificationSequence(NotificationEscape e, std::string_view title, std::string_view text,
                                 std::string_view noticeId);

}  // namespace host::terminal
