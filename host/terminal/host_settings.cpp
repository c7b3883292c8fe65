#include "host/terminal/host_settings.h"

#include <cstdlib>
#include <string_view>

namespace host::terminal {

TerminalAbilities abilitiesOf(std::string_view term) {
  // Each of these does both (terminfo: il, dl and bce).
  static constexpr std::string_view kKnown[] = {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole",
                                                "kitty", "alacritty", "foot", "wezterm", "st", "linux", "putty"};
  for (std::string_view k : kKnown)
    if (term.substr(0, k.size()) == k) return TerminalAbilities{true, true};
  return TerminalAbilities{false, false};
}

HostSettings HostSettings::fromEnvironment() {
  HostSettings s;
  if (const char* sound = std::getenv("VELDRIX_SOUND")) {
    const std::string_view v(sound);
    if (v == "bell") s.bell = BellMode::Every;
    if (v == "off") s.bell = BellMode::Off;
  }
  if (const char* handOver = std::getenv("VELDRIX_HANDOVER")) s.handOverByPrinting = std::string_view(handOver) == "print";
  const char* term = std::getenv("TERM");
  s.abilities = abilitiesOf(term ? term : "");
  if (const char* t = std::getenv("VELDRIX_TERMINAL"); t && std::string_view(t) == "plain") s.abilities = {false, false};
  s.clues = TerminalClues::fromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
  return s;
}

}  // namespace host::terminal
