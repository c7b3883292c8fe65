#include "host/terminal/key_tables.h"

#include "host/terminal/cp437.h"

namespace host::terminal {

namespace {

namespace scan = machine::scan;
namespace mod = machine::mod;
using machine::KeyStroke;

constexpr uint8_t kF11 = scan::kF11, kF12 = scan::kF12;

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
    {0x00, {scan::k2, mod::kCtrl, 0}},          // Ctrl-@ is Ctrl-2 on the PC
    {0x08, {scan::kBackspace, 0, 0}},
    {0x09, {scan::kTab, 0, 0}},
    {0x0D, {scan::kEnter, 0, 0}},
    {0x1B, {scan::kEscape, 0, 0}},
    {0x1C, {0x2B, mod::kCtrl, 0}},              // Ctrl-backslash
    {0x1D, {0x1B, mod::kCtrl, 0}},              // Ctrl-]
    {0x1E, {0x07, mod::kCtrl, 0}},              // Ctrl-^ is Ctrl-6
    {0x1F, {scan::kMinus, mod::kCtrl, 0}},      // Ctrl-_ is Ctrl-minus
    {0x7F, {scan::kBackspace, 0, 0}},
};

struct FinalKey {
  uint8_t final;
  KeyStroke key;
};

constexpr FinalKey kCsiFinals[] = {
    {'A', {scan::kUp, 0, 0}},       {'B', {scan::kDown, 0, 0}},
    {'C', {scan::kRight, 0, 0}},    {'D', {scan::kLeft, 0, 0}},
    {'E', {scan::kCentre, 0, 0}},   {'F', {scan::kEnd, 0, 0}},
    {'H', {scan::kHome, 0, 0}},     {'P', {scan::kF1, 0, 0}},
    {'Q', {0x3C, 0, 0}},            {'R', {0x3D, 0, 0}},
    {'S', {0x3E, 0, 0}},            {'Z', {scan::kTab, mod::kShift, 0}},
    // rxvt: lower-case arrows are the shifted ones
    {'a', {scan::kUp, mod::kShift, 0}},    {'b', {scan::kDown, mod::kShift, 0}},
    {'c', {scan::kRight, mod::kShift, 0}}, {'d', {scan::kLeft, mod::kShift, 0}},
};

constexpr FinalKey kSs3Finals[] = {
    {'A', {scan::kUp, 0, 0}},       {'B', {scan::kDown, 0, 0}},
    {'C', {scan::kRight, 0, 0}},    {'D', {scan::kLeft, 0, 0}},
    {'E', {scan::kCentre, 0, 0}},   {'F', {scan::kEnd, 0, 0}},
    {'H', {scan::kHome, 0, 0}},     {'P', {scan::kF1, 0, 0}},
    {'Q', {0x3C, 0, 0}},            {'R', {0x3D, 0, 0}},
    {'S', {0x3E, 0, 0}},            {'M', {scan::kEnter, 0, 0}},
    // rxvt: lower-case arrows are the Ctrl ones
    {'a', {scan::kUp, mod::kCtrl, 0}},    {'b', {scan::kDown, mod::kCtrl, 0}},
    {'c', {scan::kRight, mod::kCtrl, 0}}, {'d', {scan::kLeft, mod::kCtrl, 0}},
    // the keypad in application mode
    {'j', {scan::kKeypadStar, 0, 0}},  {'k', {scan::kKeypadPlus, 0, 0}},
    {'m', {scan::kKeypadMinus, 0, 0}}, {'n', {0x34, 0, 0}},
    {'o', {0x35, 0, 0}},               {'X', {scan::kEquals, 0, 0}},
    {'p', {scan::k0, 0, 0}},           {'q', {scan::k1, 0, 0}},
    {'r', {scan::k2, 0, 0}},           {'s', {0x04, 0, 0}},
    {'t', {0x05, 0, 0}},               {'u', {0x06, 0, 0}},
    {'v', {0x07, 0, 0}},               {'w', {0x08, 0, 0}},
    {'x', {0x09, 0, 0}},               {'y', {0x0A, 0, 0}},
};

struct NumberKey {
  int number;
  KeyStroke key;
};

// CSI n ~.  25 to 34 are the rxvt and Linux console F13-F20, which those
// terminals send for Shift-F3 to Shift-F10 (their Shift-F1 and Shift-F2
// are F11 and F12 and can not be told apart).
constexpr NumberKey kTildeNumbers[] = {
    {1, {scan::kHome, 0, 0}},   {2, {scan::kInsert, 0, 0}}, {3, {scan::kDelete, 0, 0}},
    {4, {scan::kEnd, 0, 0}},    {5, {scan::kPgUp, 0, 0}},   {6, {scan::kPgDn, 0, 0}},
    {7, {scan::kHome, 0, 0}},   {8, {scan::kEnd, 0, 0}},
    {11, {0x3B, 0, 0}},         {12, {0x3C, 0, 0}},         {13, {0x3D, 0, 0}},
    {14, {0x3E, 0, 0}},         {15, {0x3F, 0, 0}},         {17, {0x40, 0, 0}},
    {18, {0x41, 0, 0}},         {19, {0x42, 0, 0}},         {20, {0x43, 0, 0}},
    {21, {0x44, 0, 0}},         {23, {kF11, 0, 0}},         {24, {kF12, 0, 0}},
    {25, {0x3D, mod::kShift, 0}}, {26, {0x3E, mod::kShift, 0}},
    {28, {0x3F, mod::kShift, 0}}, {29, {0x40, mod::kShift, 0}},
    {31, {0x41, mod::kShift, 0}}, {32, {0x42, mod::kShift, 0}},
    {33, {0x43, mod::kShift, 0}}, {34, {0x44, mod::kShift, 0}},
};

// kitty's functional keys that have no legacy encoding of their own.
constexpr uint32_t kKittyF13 = 57376, kKittyF35 = 57398;
constexpr NumberKey kKittyKeys[] = {
    {27, {scan::kEscape, 0, 0}},       {13, {scan::kEnter, 0, 0}},
    {9, {scan::kTab, 0, 0}},           {127, {scan::kBackspace, 0, 0}},
    {8, {scan::kBackspace, 0, 0}},
    // keypad 0-9 type digits, then decimal, divide, multiply, subtract,
    // add, enter, equal, separator, and the keypad's movement keys
    {57399, {scan::k0, 0, 0}},         {57400, {scan::k1, 0, 0}},
    {57401, {scan::k2, 0, 0}},         {57402, {0x04, 0, 0}},
    {57403, {0x05, 0, 0}},             {57404, {0x06, 0, 0}},
    {57405, {0x07, 0, 0}},             {57406, {0x08, 0, 0}},
    {57407, {0x09, 0, 0}},             {57408, {0x0A, 0, 0}},
    {57409, {0x34, 0, 0}},             {57410, {0x35, 0, 0}},
    {57411, {scan::kKeypadStar, 0, 0}}, {57412, {scan::kKeypadMinus, 0, 0}},
    {57413, {scan::kKeypadPlus, 0, 0}}, {57414, {scan::kEnter, 0, 0}},
    {57415, {scan::kEquals, 0, 0}},    {57416, {0x33, 0, 0}},
    {57417, {scan::kLeft, 0, 0}},      {57418, {scan::kRight, 0, 0}},
    {57419, {scan::kUp, 0, 0}},        {57420, {scan::kDown, 0, 0}},
    {57421, {scan::kPgUp, 0, 0}},      {57422, {scan::kPgDn, 0, 0}},
    {57423, {scan::kHome, 0, 0}},      {57424, {scan::kEnd, 0, 0}},
    {57425, {scan::kInsert, 0, 0}},    {57426, {scan::kDelete, 0, 0}},
    {57427, {scan::kCentre, 0, 0}},
};

uint8_t functionKeyScan(int n) {  // F1-F12
  return n <= 10 ? uint8_t(scan::kF1 + n - 1) : n == 11 ? kF11 : kF12;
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
  if (code >= 0x80)
    if (auto c = cp437FromUnicode(char32_t(code))) return KeyStroke{0, 0, *c};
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
