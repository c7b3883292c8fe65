#include "charset/pc_glyphs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "charset/utf8.h"

namespace charset {

namespace {

// 00h-1Fh: the glyphs the character generator draws for the control codes.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

// 80h-FFh.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Look-alikes a host keyboard may produce for a PC character.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {0x03B2, 0xE1},  // Greek beta: the PC's sharp s doubles as beta
    {0x03BC, 0xE6},  // Greek mu
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
    {0x2208, 0xEE},  // element of
};

struct ReverseEntry {
  char32_t unicode;
  uint8_t code;
};

// Sorted by code point, built once.
// 31 low glyphs, 7Fh and the 128 high ones, then the look-alikes.
constexpr size_t kReverseSize = 31 + 1 + 128 + std::size(kAliases);

const std::array<ReverseEntry, kReverseSize>& reverseTable() {
  static const auto table = [] {
    std::array<ReverseEntry, kReverseSize> t{};
    size_t n = 0;
    for (int c = 1; c < 32; ++c) t[n++] = {kLow[c], uint8_t(c)};
    t[n++] = {0x2302, 0x7F};
    for (int c = 0; c < 128; ++c) t[n++] = {kHigh[c], uint8_t(0x80 + c)};
    for (auto [u, c] : kAliases) t[n++] = {u, c};
    (void)n;
    std::sort(t.begin(), t.end(), [](auto a, auto b) { return a.unicode < b.unicode; });
    return t;
  }();
  return table;
}

}  // namespace

char32_t glyphOf(uint8_t code) {
  if (code < 0x20) return kLow[code];
  if (code == 0x7F) return 0x2302;
  if (code < 0x80) return code;
  return kHigh[code - 0x80];
}

std::optional<uint8_t> cp437FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return uint8_t(c);
  const auto& t = reverseTable();
  auto it = std::lower_bound(t.begin(), t.end(), c,
                             [](const ReverseEntry& e, char32_t u) { return e.unicode < u; });
  if (it != t.end() && it->unicode == c) return it->code;
  return std::nullopt;
}

std::optional<std::string> pcTextOfUtf8(std::string_view utf8) {
  std::string out;
  Utf8Decoder decoder;
  for (unsigned char b : utf8) {
    switch (decoder.feed(b)) {
      case Utf8Decoder::Result::Character:
        if (auto code = pcCodeOfFileCharacter(decoder.character()))
          out.push_back(char(*code));
        else
          return std::nullopt;
        break;
      case Utf8Decoder::Result::Invalid: return std::nullopt;
      case Utf8Decoder::Result::Pending: break;
    }
  }
  if (decoder.pending()) return std::nullopt;
  return out;
}

std::optional<uint8_t> pcCodeOfFileCharacter(char32_t c) {
  if (c < 0x80) return uint8_t(c);
  // Only the upper half: the glyphs of the control codes stand for
  // themselves in a file, and a look-alike would not come back the same.
  // Latin-1's letters, the common case, straight from a table.
  static const auto latin1 = [] {
    std::array<uint8_t, 0x80> t{};  // U+0080 to U+00FF; 0: no place
    for (int code = 0; code < 128; ++code)
      if (kHigh[code] < 0x100) t[kHigh[code] - 0x80] = uint8_t(0x80 + code);
    return t;
  }();
  if (c < 0x100) {
    const uint8_t code = latin1[c - 0x80];
    if (code == 0) return std::nullopt;
    return code;
  }
  // The keyboard's table, less what is not a glyph of the upper half.
  const auto code = cp437FromUnicode(c);
  if (code && *code >= 0x80 && kHigh[*code - 0x80] == c) return code;
  return std::nullopt;
}

std::string glyphText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) appendUtf8(out, glyphOf(uint8_t(c)));
  return out;
}

}  // namespace charset
