#pragma once

#include <string_view>

#include "host/terminal/key_decoder.h"
#include "host/terminal/notification_escape.h"
#include "host/terminal/screen_renderer.h"

namespace host::terminal {

// Which speaker tones ring the terminal bell.
enum class BellMode {
  Tones,  // tones of kBellTonesMs or more: an alarm note's, a beep; not the
          // short clicks and chirps of refused keys and questions
  Every,  // every tone
  Off,
};

// A click lasts about 2 ms, the question chirp less; an alarm tone 22 ms.
constexpr int kBellTonesMs = 15;

// How the terminal host plays the PC's part, from the environment:
//   VELDRIX_SOUND=bell     the bell for every speaker tone
//   VELDRIX_SOUND=off      no bell at all (the default rings it for tones)
//   VELDRIX_HANDOVER=print a command left for the shell at the end is
//                          printed, never typed into the terminal
//   VELDRIX_TERMINAL=plain cursor moves, colours and glyphs only, for a
//                          terminal that TERM names wrongly
struct HostSettings {
  BellMode bell = BellMode::Tones;
  bool handOverByPrinting = false;
  int escapeTimeoutMs = KeyDecoder::kDefaultEscapeTimeoutMs;
  TerminalAbilities abilities;
  // What the terminal says it is, for its notification escape
  // (VELDRIX_NOTIFY=terminal, the PC's notifier setting).
  TerminalClues clues;

  static HostSettings fromEnvironment();
};

// What a terminal of this TERM name can do: line insert and delete and
// colour-keeping erases for the xterm family and its kin, nothing of the
// sort for anything unknown.
TerminalAbilities abilitiesOf(std::string_view term);

}  // namespace host::terminal
