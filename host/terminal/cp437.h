#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Code page 437 text as UTF-8, every byte as the PC shows it: no control
// code survives (01h is the smiling face, 1Bh an arrow, 00h a blank).
std::string glyphText(std::string_view cp437);

}  // namespace host::terminal
