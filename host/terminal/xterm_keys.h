#pragma once
#include <optional>
#include <string>

#include "pc/abi/key_stroke.h"

namespace host::terminal {

// The keypad and cursor-key modes a program has set (DECKPAM, DECCKM).
struct KeyModes {
  bool applicationCursor = false;
  bool applicationKeypad = false;
  friend bool operator==(const KeyModes&, const KeyModes&) = default;
};

// The bytes xterm sends for a PC key with its modifiers, as it is set up
// out of the box but with Alt as an Escape prefix (metaSendsEscape), and as
// terminfo's xterm-256color names them; nothing for a key xterm has not.
// What it sends for Ctrl with a character follows the X rules (Ctrl-2 and
// Ctrl-Space are NUL, Ctrl-3 to Ctrl-7 1Bh-1Fh, Ctrl-/ 1Fh, Ctrl-? 7Fh).
std::optional<std::string> xtermBytes(const machine::KeyStroke& key, KeyModes modes);

}  // namespace host::terminal
