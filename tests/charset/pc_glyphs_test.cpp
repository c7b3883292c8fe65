/*
 * Checks the mapping between PC character codes and Unicode in both directions, and the UTF-8
 * written for a code point. glyphOf() gives the glyph shown for a code; cp437FromUnicode() takes a
 * typed character back to a code and accepts look-alikes; pcCodeOfFileCharacter() is stricter, as
 * a file's character must read back as itself. Both reverse lookups give nullopt where there is no
 * code.
 */
#include "charset/pc_glyphs.h"
#include "charset/utf8.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using charset::appendUtf8;
using charset::cp437FromUnicode;
using charset::glyphOf;

TEST(PcGlyphs, TheFamousGlyphs) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},   {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x07, 0x2022}, {0x0D, 0x266A},
      {0x10, 0x25BA}, {0x11, 0x25C4}, {0x18, 0x2191}, {0x1B, 0x2190}, {0x20, U' '},   {0x41, U'A'},
      {0x7E, U'~'},   {0x7F, 0x2302}, {0x80, 0x00C7}, {0x82, 0x00E9}, {0x9B, 0x00A2}, {0xB0, 0x2591},
      {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDA, 0x250C}, {0xDB, 0x2588},
      {0xE1, 0x00DF}, {0xE3, 0x03C0}, {0xF8, 0x00B0}, {0xFA, 0x00B7}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) EXPECT_EQ(uint32_t(glyphOf(c.code)), uint32_t(c.glyph)) << int(c.code);
}

// Each code one printable character: no C0 or C1 control, no DEL, no
// surrogate; all distinct apart from 00h, which shows as a blank.
TEST(PcGlyphs, EveryCodeIsOnePrintableCharacter) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    char32_t g = glyphOf(uint8_t(code));
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g <= 0x9F)) << code;
    EXPECT_FALSE(g >= 0xD800 && g <= 0xDFFF) << code;
    // With at most 16 bits a glyph needs no more than three bytes in UTF-8.
    EXPECT_LE(uint32_t(g), 0xFFFFu) << code;
    if (code != 0) {
      EXPECT_TRUE(seen.insert(g).second) << "glyph of " << code << " used twice";
    }
  }
}

TEST(PcGlyphs, TypedCharactersMapBackToTheirCodes) {
  // Starts at 1 because code 0 shows as a blank, and a blank maps back to 20h.
  for (int code = 1; code < 256; ++code) EXPECT_EQ(cp437FromUnicode(glyphOf(uint8_t(code))), code) << code;
  EXPECT_EQ(cp437FromUnicode(0x03B2), 0xE1) << "beta typed as the sharp s";
  EXPECT_EQ(cp437FromUnicode(0x20AC), std::nullopt) << "euro sign";
  EXPECT_EQ(cp437FromUnicode(0), std::nullopt);
}

// A file's character is its own code: the upper half's glyphs only, never
// a control code's glyph or a keyboard's look-alike (neither reads back).
TEST(PcGlyphs, FileCharactersAreTheUpperHalfGlyphs) {
  // Here 0 maps to itself, unlike in cp437FromUnicode(), and 01h stays 01h although its glyph is
  // 263Ah.
  for (int code = 0; code < 128; ++code) EXPECT_EQ(charset::pcCodeOfFileCharacter(char32_t(code)), code) << code;
  for (int code = 0x80; code < 256; ++code)
    EXPECT_EQ(charset::pcCodeOfFileCharacter(glyphOf(uint8_t(code))), code) << code;
  // Refused for different reasons: 263Ah and 2302h are the glyphs of 01h and 7Fh, 03B2h is a
  // look-alike for E1h, and 0080h shows that a number above 7Fh is not taken as a code.
  for (char32_t notInFile : {char32_t(0x263A), char32_t(0x2302), char32_t(0x03B2), char32_t(0x2126), char32_t(0x20AC),
                             char32_t(0x0080), char32_t(0x00C0)})
    EXPECT_EQ(charset::pcCodeOfFileCharacter(notInFile), std::nullopt) << uint32_t(notInFile);
}

TEST(PcGlyphs, Utf8Encoding) {
  struct Case {
    char32_t c;
    std::string bytes;
  } cases[] = {{U'A', "A"}, {0x00E9, "\xc3\xa9"}, {0x263A, "\xe2\x98\xba"}, {0x1F600, "\xf0\x9f\x98\x80"}};
  for (const Case& c : cases) {
    std::string s;
    // Appends, so each case needs its own empty string. E9h splits into 3 and the low six bits
    // 29h, giving C3 A9.
    appendUtf8(s, c.c);
    EXPECT_EQ(s, c.bytes);
  }
}

}  // namespace
