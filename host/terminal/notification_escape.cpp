#include "host/terminal/notification_escape.h"

#include <cctype>
#include <cstdlib>

#include "host/terminal/osc_text.h"

namespace host::terminal {

namespace {

constexpr char kOsc[] = "\x1b]";
constexpr char kSt[] = "\x1b\\";
// VTE ignores an OSC 777 it does not show from 0.46 on; older ones may not.
constexpr int kFirstQuietVte = 4600;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A terminal by the first word of its XTVERSION answer ("kitty(0.35.2)",
// "WezTerm 20240203-110809", "foot(1.16.2)", "XTerm(390)").
NotificationEscape byVersionReply(std::string_view reply) {
  const std::string name = lower(reply.substr(0, reply.find_first_of("( ")));
  if (name == "kitty") return NotificationEscape::Osc99;
  if (name == "iterm2") return NotificationEscape::Osc9;
  if (name == "wezterm" || name == "foot" || name == "ghostty") return NotificationEscape::Osc777;
  return NotificationEscape::None;
}

std::optional<NotificationEscape> byTerm(std::string_view term) {
  if (term == "xterm-kitty") return NotificationEscape::Osc99;
  if (term == "foot" || startsWith(term, "foot-") || term == "xterm-ghostty" || term == "wezterm" ||
      startsWith(term, "rxvt-unicode"))
    return NotificationEscape::Osc777;
  return std::nullopt;
}

// TERM_PROGRAM names the terminal outright: one not known here gets nothing.
NotificationEscape byTermProgram(std::string_view program) {
  if (program == "iTerm.app") return NotificationEscape::Osc9;
  if (program == "WezTerm" || program == "ghostty") return NotificationEscape::Osc777;
  return NotificationEscape::None;
}

// What a terminal shows as text; a title also loses its semicolons,
// which would end the title field.
std::string printable(std::string_view s, bool dropSemicolons) {
  std::string kept(s);
  if (dropSemicolons) std::erase(kept, ';');
  return oscText(kept);
}

}  // namespace

TerminalClues TerminalClues::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
  auto value = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? v : "";
  };
  TerminalClues c;
  c.multiplexer = !value("TMUX").empty() || !value("STY").empty();
  c.term = value("TERM");
  c.termProgram = value("TERM_PROGRAM");
  c.lcTerminal = value("LC_TERMINAL");
  c.kittyWindow = !value("KITTY_WINDOW_ID").empty();
  c.vteVersion = std::atoi(value("VTE_VERSION").c_str());
  return c;
}

bool insideMultiplexer(const TerminalClues& c) {
  return c.multiplexer || startsWith(c.term, "tmux") || startsWith(c.term, "screen");
}

NotificationEscape notificationEscapeFor(const TerminalClues& c) {
  if (insideMultiplexer(c)) return NotificationEscape::None;
  if (c.versionReply) return byVersionReply(*c.versionReply);
  if (std::optional<NotificationEscape> e = byTerm(c.term)) return *e;
  if (!c.termProgram.empty()) return byTermProgram(c.termProgram);
  if (c.lcTerminal == "iTerm2") return NotificationEscape::Osc9;
  if (c.kittyWindow) return NotificationEscape::Osc99;
  if (c.vteVersion >= kFirstQuietVte) return NotificationEscape::Osc777;
  return NotificationEscape::None;
}

std::string notificationSequence(NotificationEscape e, std::string_view title, std::string_view text,
                                 std::string_view noticeId) {
  const std::string t = printable(title, true), body = printable(text, false);
  switch (e) {
    case NotificationEscape::None: return "";
    case NotificationEscape::Osc9: return kOsc + std::string("9;") + t + ": " + body + kSt;
    case NotificationEscape::Osc777: return kOsc + std::string("777;notify;") + t + ";" + body + kSt;
    case NotificationEscape::Osc99: {
      // The title first, the body completing the same notice.
      const std::string id = "i=" + std::string(noticeId);
      return kOsc + std::string("99;") + id + ":d=0;" + t + kSt + kOsc + "99;" + id + ":d=1:p=body;" + body + kSt;
    }
  }
  return "";
}

}  // namespace host::terminal
