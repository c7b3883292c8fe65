#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace host::terminal {

// The glyph a PC shows for each code page 437 byte, as a Unicode code
// point.  Control codes show their glyphs (01h is the smiling face); 00h
// shows as a blank, as the video hardware draws it.
char32_t glyphOf(uint8_t code);

// The code page 437 byte for a character typed on the host, or nothing
// when the PC has no such character.  ASCII maps to itself.
std::optional<uint8_t> cp437FromUnicode(char32_t c);

// Appends c encoded as UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace host::terminal
