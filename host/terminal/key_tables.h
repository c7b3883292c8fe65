#pragma once
#include <cstdint>
#include <optional>

#include "pc/abi/key_stroke.h"

namespace host::terminal {

// The tables that name the PC key behind each thing a terminal sends.
// Every lookup gives the physical key and the modifiers it implies, or
// nothing when the PC has no such key.

// One byte 00h-7Fh as typed: printable ASCII (the key, with Shift where the
// character needs it) and the control characters (Ctrl-letter, Enter, Tab,
// Backspace, Escape).
std::optional<machine::KeyStroke> keyForByte(uint8_t byte);

// The final byte of a legacy CSI key sequence (CSI A, CSI 1;5D, CSI Z...).
std::optional<machine::KeyStroke> keyForCsiFinal(uint8_t final);

// The final byte of an SS3 sequence (ESC O A, ESC O P...).
std::optional<machine::KeyStroke> keyForSs3Final(uint8_t final);

// The number of a CSI n ~ sequence (2 Ins, 11 F1, ...).
std::optional<machine::KeyStroke> keyForTildeNumber(int number);

// The key code of a kitty CSI-u sequence: a Unicode character or one of
// the protocol's functional-key codes.
std::optional<machine::KeyStroke> keyForKittyCode(uint32_t code);

// The character a key of the US keyboard's rows types, with Shift or not
// (Space too); nothing for the other keys.
std::optional<char> characterOfKey(uint8_t scan, bool shifted);

// The modifiers of an xterm or kitty modifier parameter (1 + bits: 1 Shift,
// 2 Alt, 4 Ctrl; higher bits, the lock keys among them, are dropped).
uint8_t modifiersFromParameter(int parameter);

}  // namespace host::terminal
