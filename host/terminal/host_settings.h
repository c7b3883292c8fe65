#pragma once

#include "host/terminal/key_decoder.h"

namespace host::terminal {

// How the terminal host plays the PC's part, from the environment
// (VELDRIX_SOUND=bell rings the terminal bell for each speaker tone).
struct HostSettings {
  bool bell = false;
  int escapeTimeoutMs = KeyDecoder::kDefaultEscapeTimeoutMs;

  static HostSettings fromEnvironment();
};

}  // namespace host::terminal
