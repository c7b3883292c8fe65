#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// A hot key as the options give it: the BIOS shift mask (1 right Shift,
// 2 left Shift, 4 Ctrl, 8 Alt) and the scan code (0: the shift keys alone).
struct HotKey {
  uint8_t shiftMask = 0;
  uint8_t scan = 0;
  friend bool operator==(const HotKey&, const HotKey&) = default;
  friend auto operator<=>(const HotKey&, const HotKey&) = default;
};

// Every hot key a terminal can send: what the key decoder makes of the
// sequences terminals send for letters, digits, function and cursor keys
// with Ctrl, Alt and Shift.  A terminal never tells the two Shift keys
// apart, nor sends a shift key on its own.
const std::vector<HotKey>& hotKeysATerminalCanSend();
bool terminalCanSend(HotKey key);

// The warning shown at start-up for a hot key no terminal can send.
std::optional<std::string> hotKeyWarning(HotKey key);

}  // namespace shell
