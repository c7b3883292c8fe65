#include "host/terminal/xterm_keys.h"

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "host/terminal/key_tables.h"

namespace host::terminal {

namespace {

namespace scan = machine::scan;
namespace mod = machine::mod;

constexpr char kEsc[] = "\x1b";

struct LetterKey {
  uint8_t scan;
  char final;  // CSI final (or SS3 for F1-F4 and unmodified cursor keys)
};
// The cursor keys (and the keypad's 5) end in a letter.
constexpr LetterKey kCursorKeys[] = {{scan::kUp, 'A'},   {scan::kDown, 'B'}, {scan::kRight, 'C'}, {scan::kLeft, 'D'},
                                     {scan::kCentre, 'E'}, {scan::kEnd, 'F'},  {scan::kHome, 'H'}};
constexpr LetterKey kF1ToF4[] = {{scan::kF1, 'P'}, {uint8_t(scan::kF1 + 1), 'Q'}, {uint8_t(scan::kF1 + 2), 'R'},
                                 {uint8_t(scan::kF1 + 3), 'S'}};

struct TildeKey {
  uint8_t scan;
  int number;
};
constexpr TildeKey kTildeKeys[] = {
    {scan::kInsert, 2}, {scan::kDelete, 3}, {scan::kPgUp, 5}, {scan::kPgDn, 6}, {uint8_t(scan::kF1 + 4), 15},
    {uint8_t(scan::kF1 + 5), 17}, {uint8_t(scan::kF1 + 6), 18}, {uint8_t(scan::kF1 + 7), 19},
    {uint8_t(scan::kF1 + 8), 20}, {scan::kF10, 21}, {scan::kF11, 23}, {scan::kF12, 24},
};

struct KeypadKey {
  uint8_t scan;
  char plain, application;
};
constexpr KeypadKey kKeypadKeys[] = {
    {scan::kKeypadStar, '*', 'j'}, {scan::kKeypadPlus, '+', 'k'}, {scan::kKeypadMinus, '-', 'm'}};

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4.
int parameterOf(uint8_t m) {
  int p = 1;
  if (m & (mod::kShift | mod::kRightShift)) p += 1;
  if (m & mod::kAlt) p += 2;
  if (m & mod::kCtrl) p += 4;
  return p;
}

// What X makes of Ctrl with a character.
char withCtrl(char c) {
  if (c >= 0x40 && c <= 0x7E) return char(c & 0x1F);
  switch (c) {
    case ' ':
    case '2': return 0x00;
    case '3': return 0x1B;
    case '4': return 0x1C;
    case '5': return 0x1D;
    case '6': return 0x1E;
    case '7':
    case '/': return 0x1F;
    case '8':
    case '?': return 0x7F;
    default: return c;
  }
}

}  // namespace

std::optional<std::string> xtermBytes(const machine::KeyStroke& k, KeyModes modes) {
  const bool shift = k.modifiers & (mod::kShift | mod::kRightShift);
  const bool ctrl = k.modifiers & mod::kCtrl;
  const std::string alt = (k.modifiers & mod::kAlt) ? kEsc : "";
  const int parameter = parameterOf(k.modifiers);
  const std::string modified = parameter == 1 ? "" : "1;" + std::to_string(parameter);

  if (k.scan == 0) {
    std::string out = alt;
    charset::appendUtf8(out, charset::glyphOf(k.character));
    return out;
  }
  for (const LetterKey& c : kCursorKeys)
    if (c.scan == k.scan) {
      if (parameter == 1) return std::string(modes.applicationCursor ? "\x1bO" : "\x1b[") + c.final;
      return "\x1b[" + modified + c.final;
    }
  for (const LetterKey& f : kF1ToF4)
    if (f.scan == k.scan) return parameter == 1 ? std::string("\x1bO") + f.final : "\x1b[" + modified + f.final;
  for (const TildeKey& t : kTildeKeys)
    if (t.scan == k.scan)
      return "\x1b[" + std::to_string(t.number) + (parameter == 1 ? "" : ";" + std::to_string(parameter)) + "~";
  for (const KeypadKey& p : kKeypadKeys)
    if (p.scan == k.scan) return modes.applicationKeypad ? std::string("\x1bO") + p.application : alt + p.plain;
  switch (k.scan) {
    case scan::kEscape: return alt + kEsc;
    case scan::kEnter: return alt + "\r";
    case scan::kTab: return alt + (shift ? "\x1b[Z" : "\t");
    case scan::kBackspace: return alt + (ctrl ? "\x08" : "\x7f");
    default: break;
  }
  std::optional<char> c = characterOfKey(k.scan, shift);
  if (!c) return std::nullopt;
  return alt + (ctrl ? withCtrl(*c) : *c);
}

}  // namespace host::terminal
