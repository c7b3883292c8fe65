#pragma once

#include "host/terminal/key_decoder.h"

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
struct HostSettings {
  BellMode bell = BellMode::Tones;
  bool handOverByPrinting = false;
  int escapeTimeoutMs = KeyDecoder::kDefaultEscapeTimeoutMs;

  static HostSettings fromEnvironment();
};

}  // namespace host::terminal
