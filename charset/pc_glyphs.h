#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace charset {

// The PC character set: the glyph the character generator draws for each
// code page 437 byte, as a Unicode code point.  Control codes show their
// glyphs (01h is the smiling face); 00h shows as a blank, as the video
// hardware draws it.
char32_t glyphOf(uint8_t code);

// The code page 437 byte for a character typed on the host, or nothing
// when the PC has no such character.  ASCII maps to itself; the glyphs of
// the control codes and a few look-alikes (Greek beta for the sharp s)
// are taken too, as a keyboard offers them.
std::optional<uint8_t> cp437FromUnicode(char32_t c);

// The byte a character of a UTF-8 text file is read as: ASCII (control
// codes included) is itself, the rest only where a glyph of 80h-FFh is
// that very character; nothing when the set has no place for it.
std::optional<uint8_t> pcCodeOfFileCharacter(char32_t c);

// Valid UTF-8 whose every character has such a byte, as those bytes;
// nothing for any other text (shown as its bytes then).
std::optional<std::string> pcTextOfUtf8(std::string_view utf8);

// Code page 437 text as UTF-8, every byte as the PC shows it: no control
// code survives (01h is the smiling face, 1Bh an arrow, 00h a blank).
std::string glyphText(std::string_view cp437);

}  // namespace charset
