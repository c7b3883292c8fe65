#include "host/terminal/key_tables.h"

#include <string>

#include "charset/pc_glyphs.h"

namespace host::terminal {

namespace {

namespace scan = machine::scan;
namespace mod = machine::mod;
using machine::KeyStroke;

constexpr uint8_t kF11 = scan::kF11, kF12 = scan::kF12;

// F1 to F10, and the digit keys of the top row (1 to 9, then 0).
constexpr uint8_t fKey(int n) { return uint8_t(scan::kF1 + n - 1); }
constexpr uint8_t digitKey(int d) { return d == 0 ? scan::k0 : uint8_t(scan::k1 + d - 1); }
constexpr uint8_t kPeriod = 0x34, kSlash = 0x35, kComma = 0x33, kBackslash = 0x2B;
constexpr uint8_t kRightBracket = 0x1B, kSix = 0x07;

// The US keyboard rows: which key types each printable character.
struct KeyRow {
  uint8_t firstScan;
  const char* plain;
  const char* shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

std::optional<KeyStroke> keyForPrintable(uint8_t c) {
  if (c == ' ') return KeyStroke{scan::kSpace, 0, 0};
  for (const KeyRow& row : kRows) {
    for (int i = 0; row.plain[i]; ++i) {
      if (uint8_t(row.plain[i]) == c) return KeyStroke{uint8_t(row.firstScan + i), 0, 0};
      if (uint8_t(row.shifted[i]) == c) return KeyStroke{uint8_t(row.firstScan + i), mod::kShift, 0};
    }
  }
  return std::nullopt;
}

struct ByteKey {
  uint8_t byte;
  KeyStroke key;
};

// Control characters that are not simply Ctrl and a letter.
constexpr ByteKey kControlBytes[] = {
    {0x00, {scan::k2, mod::kCtrl, 0}},  // Ctrl-@ is Ctrl-2 on the PC
    {0x08, {scan::kBackspace, 0, 0}},       {0x09, {scan::kTab, 0, 0}},          {0x0D, {scan::kEnter, 0, 0}},
    {0x1B, {scan::kEscape, 0, 0}},          {0x1C, {kBackslash, mod::kCtrl, 0}},  // Ctrl-backslash
    {0x1D, {kRightBracket, mod::kCtrl, 0}},                                       // Ctrl-]
    {0x1E, {kSix, mod::kCtrl, 0}},                                                // Ctrl-^ is Ctrl-6
    {0x1F, {scan::kMinus, mod::kCtrl, 0}},                                        // Ctrl-_ is Ctrl-minus
    {0x7F, {scan::kBackspace, 0, 0}},
};

struct FinalKey {
  uint8_t final;
  KeyStroke key;
};

constexpr FinalKey kCsiFinals[] = {
    {'A', {scan::kUp, 0, 0}},
    {'B', {scan::kDown, 0, 0}},
    {'C', {scan::kRight, 0, 0}},
    {'D', {scan::kLeft, 0, 0}},
    {'E', {scan::kCentre, 0, 0}},
    {'F', {scan::kEnd, 0, 0}},
    {'H', {scan::kHome, 0, 0}},
    {'P', {scan::kF1, 0, 0}},
    {'Q', {fKey(2), 0, 0}},
    {'R', {fKey(3), 0, 0}},
    {'S', {fKey(4), 0, 0}},
    {'Z', {scan::kTab, mod::kShift, 0}},
    // rxvt: lower-case arrows are the shifted ones
    {'a', {scan::kUp, mod::kShift, 0}},
    {'b', {scan::kDown, mod::kShift, 0}},
    {'c', {scan::kRight, mod::kShift, 0}},
    {'d', {scan::kLeft, mod::kShift, 0}},
};

constexpr FinalKey kSs3Finals[] = {
    {'A', {scan::kUp, 0, 0}},
    {'B', {scan::kDown, 0, 0}},
    {'C', {scan::kRight, 0, 0}},
    {'D', {scan::kLeft, 0, 0}},
    {'E', {scan::kCentre, 0, 0}},
    {'F', {scan::kEnd, 0, 0}},
    {'H', {scan::kHome, 0, 0}},
    {'P', {scan::kF1, 0, 0}},
    {'Q', {fKey(2), 0, 0}},
    {'R', {fKey(3), 0, 0}},
    {'S', {fKey(4), 0, 0}},
    {'M', {scan::kEnter, 0, 0}},
    // rxvt: lower-case arrows are the Ctrl ones
    {'a', {scan::kUp, mod::kCtrl, 0}},
    {'b', {scan::kDown, mod::kCtrl, 0}},
    {'c', {scan::kRight, mod::kCtrl, 0}},
    {'d', {scan::kLeft, mod::kCtrl, 0}},
    // the keypad in application mode
    {'j', {scan::kKeypadStar, 0, 0}},
    {'k', {scan::kKeypadPlus, 0, 0}},
    {'m', {scan::kKeypadMinus, 0, 0}},
    {'n', {kPeriod, 0, 0}},
    {'o', {kSlash, 0, 0}},
    {'X', {scan::kEquals, 0, 0}},
    {'p', {digitKey(0), 0, 0}},
    {'q', {digitKey(1), 0, 0}},
    {'r', {digitKey(2), 0, 0}},
    {'s', {digitKey(3), 0, 0}},
    {'t', {digitKey(4), 0, 0}},
    {'u', {digitKey(5), 0, 0}},
    {'v', {digitKey(6), 0, 0}},
    {'w', {digitKey(7), 0, 0}},
    {'x', {digitKey(8), 0, 0}},
    {'y', {digitKey(9), 0, 0}},
};

struct NumberKey {
  int number;
  KeyStroke key;
};

// CSI n ~.  25 to 34 are the rxvt and Linux console F13-F20, which those
// terminals send for Shift-F3 to Shift-F10 (their Shift-F1 and Shift-F2
// are F11 and F12 and can not be told apart).
constexpr NumberKey kTildeNumbers[] = {
    {1, {scan::kHome, 0, 0}},
    {2, {scan::kInsert, 0, 0}},
    {3, {scan::kDelete, 0, 0}},
    {4, {scan::kEnd, 0, 0}},
    {5, {scan::kPgUp, 0, 0}},
    {6, {scan::kPgDn, 0, 0}},
    {7, {scan::kHome, 0, 0}},
    {8, {scan::kEnd, 0, 0}},
    {11, {fKey(1), 0, 0}},
    {12, {fKey(2), 0, 0}},
    {13, {fKey(3), 0, 0}},
    {14, {fKey(4), 0, 0}},
    {15, {fKey(5), 0, 0}},
    {17, {fKey(6), 0, 0}},
    {18, {fKey(7), 0, 0}},
    {19, {fKey(8), 0, 0}},
    {20, {fKey(9), 0, 0}},
    {21, {fKey(10), 0, 0}},
    {23, {kF11, 0, 0}},
    {24, {kF12, 0, 0}},
    {25, {fKey(3), mod::kShift, 0}},
    {26, {fKey(4), mod::kShift, 0}},
    {28, {fKey(5), mod::kShift, 0}},
    {29, {fKey(6), mod::kShift, 0}},
    {31, {fKey(7), mod::kShift, 0}},
    {32, {fKey(8), mod::kShift, 0}},
    {33, {fKey(9), mod::kShift, 0}},
    {34, {fKey(10), mod::kShift, 0}},
};

// kitty's functional keys that have no legacy encoding of their own.
constexpr uint32_t kKittyF13 = 57376, kKittyF35 = 57398;
constexpr NumberKey kKittyKeys[] = {
    {27, {scan::kEscape, 0, 0}},
    {13, {scan::kEnter, 0, 0}},
    {9, {scan::kTab, 0, 0}},
    {127, {scan::kBackspace, 0, 0}},
    {8, {scan::kBackspace, 0, 0}},
    // keypad 0-9 type digits, then decimal, divide, multiply, subtract,
    // add, enter, equal, separator, and the keypad's movement keys
    {57399, {digitKey(0), 0, 0}},
    {57400, {digitKey(1), 0, 0}},
    {57401, {digitKey(2), 0, 0}},
    {57402, {digitKey(3), 0, 0}},
    {57403, {digitKey(4), 0, 0}},
    {57404, {digitKey(5), 0, 0}},
    {57405, {digitKey(6), 0, 0}},
    {57406, {digitKey(7), 0, 0}},
    {57407, {digitKey(8), 0, 0}},
    {57408, {digitKey(9), 0, 0}},
    {57409, {kPeriod, 0, 0}},
    {57410, {kSlash, 0, 0}},
    {57411, {scan::kKeypadStar, 0, 0}},
    {57412, {scan::kKeypadMinus, 0, 0}},
    {57413, {scan::kKeypadPlus, 0, 0}},
    {57414, {scan::kEnter, 0, 0}},
    {57415, {scan::kEquals, 0, 0}},
    {57416, {kComma, 0, 0}},
    {57417, {scan::kLeft, 0, 0}},
    {57418, {scan::kRight, 0, 0}},
    {57419, {scan::kUp, 0, 0}},
    {57420, {scan::kDown, 0, 0}},
    {57421, {scan::kPgUp, 0, 0}},
    {57422, {scan::kPgDn, 0, 0}},
    {57423, {scan::kHome, 0, 0}},
    {57424, {scan::kEnd, 0, 0}},
    {57425, {scan::kInsert, 0, 0}},
    {57426, {scan::kDelete, 0, 0}},
    {57427, {scan::kCentre, 0, 0}},
};

uint8_t functionKeyScan(int n) {  // F1-F12
  return n <= 10 ? fKey(n) : n == 11 ? kF11 : kF12;
}

}  // namespace

std::optional<KeyStroke> keyForByte(uint8_t b) {
  for (const ByteKey& e : kControlBytes)
    if (e.byte == b) return e.key;
  if (b >= 0x01 && b <= 0x1A) {
    auto letter = keyForPrintable(uint8_t('a' + b - 1));
    return KeyStroke{letter->scan, mod::kCtrl, 0};
  }
  if (b >= 0x20 && b < 0x7F) return keyForPrintable(b);
  return std::nullopt;
}

std::optional<KeyStroke> keyForCsiFinal(uint8_t final) {
  for (const FinalKey& e : kCsiFinals)
    if (e.final == final) return e.key;
  return std::nullopt;
}

std::optional<KeyStroke> keyForSs3Final(uint8_t final) {
  for (const FinalKey& e : kSs3Finals)
    if (e.final == final) return e.key;
  return std::nullopt;
}

std::optional<KeyStroke> keyForTildeNumber(int number) {
  for (const NumberKey& e : kTildeNumbers)
    if (e.number == number) return e.key;
  return std::nullopt;
}

std::optional<KeyStroke> keyForKittyCode(uint32_t code) {
  for (const NumberKey& e : kKittyKeys)
    if (uint32_t(e.number) == code) return e.key;
  if (code >= kKittyF13 && code <= kKittyF35) {
    // Named the terminfo way: F13-F24 are the shifted F1-F12, F25 on the
    // Ctrl ones.
    int n = int(code - kKittyF13) + 13;
    if (n <= 24) return KeyStroke{functionKeyScan(n - 12), mod::kShift, 0};
    return KeyStroke{functionKeyScan(n - 24), mod::kCtrl, 0};
  }
  if (code >= 0x20 && code < 0x7F) return keyForPrintable(uint8_t(code));
  if (code >= 0x80) {
    if (auto c = charset::cp437FromUnicode(char32_t(code))) return KeyStroke{0, 0, *c};
    // A character the PC set lacks is refused, not lost; kitty's own keys
    // (in the private use area) that have no PC key are dropped.
    const bool kittyKey = code >= 0xE000 && code <= 0xF8FF;
    const bool character = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (character && !kittyKey) return KeyStroke::refused();
  }
  return std::nullopt;
}

std::optional<char> characterOfKey(uint8_t scan, bool shifted) {
  if (scan == scan::kSpace) return ' ';
  for (const KeyRow& row : kRows) {
    int length = int(std::char_traits<char>::length(row.plain));
    if (scan >= row.firstScan && scan < row.firstScan + length) {
      int i = scan - row.firstScan;
      return shifted ? row.shifted[i] : row.plain[i];
    }
  }
  return std::nullopt;
}

uint8_t modifiersFromParameter(int parameter) {
  int bits = parameter - 1;
  if (bits <= 0) return 0;
  uint8_t m = 0;
  if (bits & 1) m |= mod::kShift;
  if (bits & 2) m |= mod::kAlt;
  if (bits & 4) m |= mod::kCtrl;
  return m;
}

}  // namespace host::terminal
