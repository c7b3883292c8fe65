#pragma once

#include <string_view>

#include "host/terminal/key_decoder.h"
#include "host/terminal/screen_renderer.h"

namespace host::terminal {

// How the terminal host plays the PC's part, from the environment
// (VELDRIX_SOUND=bell rings the terminal bell for each speaker tone;
// VELDRIX_TERMINAL=plain keeps to cursor moves, colours and glyphs, for a
// terminal that TERM names wrongly).
struct HostSettings {
  bool bell = false;
  int escapeTimeoutMs = KeyDecoder::kDefaultEscapeTimeoutMs;
  TerminalAbilities abilities;

  static HostSettings fromEnvironment();
};

// What a terminal of this TERM name can do: line insert and delete and
// colour-keeping erases for the xterm family and its kin, nothing of the
// sort for anything unknown.
TerminalAbilities abilitiesOf(std::string_view term);

}  // namespace host::terminal
