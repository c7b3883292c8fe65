#include "host/terminal/key_decoder.h"

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "host/terminal/escape_sequence.h"
#include "host/terminal/key_tables.h"

namespace host::terminal {

namespace {

namespace mod = machine::mod;
using machine::KeyStroke;

constexpr uint8_t kEsc = 0x1B;
constexpr int kKittyRelease = 3;      // event type of a key going up
constexpr int kModifyOtherKeys = 27;  // CSI 27;mods;code ~
constexpr int kPasteStart = 200, kPasteEnd = 201;
// Longer than any terminal's name and version.
constexpr size_t kLongestVersionReply = 128;

enum class Status { Done, NeedMore, Drop };

struct Parsed {
  Status status = Status::NeedMore;
  size_t length = 0;
  std::optional<TerminalInput> input;
};

Parsed done(size_t n, std::optional<TerminalInput> in) { return {Status::Done, n, in}; }
Parsed drop(size_t n) { return {Status::Drop, n, std::nullopt}; }
Parsed needMore() { return {Status::NeedMore, 0, std::nullopt}; }
TerminalInput inputOf(TerminalInput::Kind kind, int flags = 0) {
  TerminalInput in;
  in.kind = kind;
  in.flags = flags;
  return in;
}

// Known to nobody here: its bytes, for whoever can use them.
Parsed unknown(size_t n) { return done(n, inputOf(TerminalInput::Kind::Text)); }
Parsed report(size_t n) { return done(n, inputOf(TerminalInput::Kind::Report)); }

Parsed key(size_t n, std::optional<KeyStroke> k, uint8_t extraMods = 0, bool foreign = false) {
  if (!k) return unknown(n);
  k->modifiers |= extraMods;
  TerminalInput in = TerminalInput::of(*k);
  in.foreign = foreign;
  return done(n, in);
}

// A C1 control character (80h-9Fh) from a terminal that sends Alt by
// setting the eighth bit: Ctrl-Alt-E is 85h.
Parsed eightBitMeta(size_t n, uint8_t c1) { return key(n, keyForByte(uint8_t(c1 & 0x7F)), mod::kAlt, true); }

// One UTF-8 character: a PC character when code page 437 has it, else a
// refused character.
Parsed parseUtf8(std::string_view s) {
  charset::Utf8Decoder utf8;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t b = uint8_t(s[i]);
    switch (utf8.feed(b)) {
      case charset::Utf8Decoder::Result::Pending:
        continue;
      case charset::Utf8Decoder::Result::Invalid:
        // A stray 80h (Alt with NUL) is more likely broken UTF-8 than a key.
        if (i == 0) return b > 0x80 && b < 0xA0 ? eightBitMeta(1, b) : drop(1);
        // A byte that breaks the character off begins whatever comes next.
        return drop((b & 0xC0) == 0x80 ? i + 1 : i);
      case charset::Utf8Decoder::Result::Character:
        break;
    }
    char32_t c = utf8.character();
    if (c < 0xA0) return eightBitMeta(i + 1, uint8_t(c));
    auto code = charset::cp437FromUnicode(c);
    // The program refuses it with its click.
    if (!code) return done(i + 1, TerminalInput::of(KeyStroke::refused()));
    return done(i + 1, TerminalInput::of(KeyStroke{0, 0, *code}));
  }
  return needMore();
}

// A key of one byte, or one UTF-8 character.
Parsed parsePlain(std::string_view s) {
  uint8_t b = uint8_t(s[0]);
  if (b < 0x80) return key(1, keyForByte(b));
  return parseUtf8(s);
}

// The CSI n ~ numbers xterm sends (Ins, Del, PgUp, PgDn, F5-F12); the
// others are VT220's, rxvt's or the Linux console's.
bool xtermTildeNumber(int n) { return n == 2 || n == 3 || n == 5 || n == 6 || n == 15 || (n >= 17 && n <= 21) || n == 23 || n == 24; }

bool rxvtArrowFinal(uint8_t f) { return f >= 'a' && f <= 'd'; }

Parsed interpretCsi(const EscapeSequence& q, size_t n) {
  if (q.privateMarker == '?') {
    if (q.final == 'u')
      return done(n, inputOf(TerminalInput::Kind::KeyboardFlagsReply, q.parameter(0, 0)));
    if (q.final == 'c') return done(n, inputOf(TerminalInput::Kind::DeviceAttributesReply));
    return unknown(n);
  }
  // SGR mouse reports: CSI < b;x;y M or m.
  if (q.privateMarker == '<' && (q.final == 'M' || q.final == 'm')) return report(n);
  if (q.privateMarker || q.hasIntermediate) return unknown(n);
  if (q.parameter(1, 1, 1) == kKittyRelease) return drop(n);
  uint8_t mods = modifiersFromParameter(q.parameter(1, 1));
  switch (q.final) {
    case 'u':
      return key(n, keyForKittyCode(uint32_t(q.parameter(0, 0))), mods, true);
    case '~': {
      int number = q.parameter(0, 0);
      if (number == kModifyOtherKeys)
        return key(n, keyForKittyCode(uint32_t(q.parameter(2, 0))), modifiersFromParameter(q.parameter(1, 1)), true);
      if (number == kPasteStart || number == kPasteEnd) return report(n);
      return key(n, keyForTildeNumber(number), mods, !xtermTildeNumber(number));
    }
    // rxvt's modified forms of the CSI n ~ keys
    case '$':
    case '^':
    case '@': {
      if (q.parameterCount == 0) return unknown(n);
      uint8_t m = q.final == '$' ? mod::kShift : q.final == '^' ? mod::kCtrl : mod::kCtrl | mod::kShift;
      return key(n, keyForTildeNumber(q.parameter(0, 0)), m, true);
    }
    // Focus in and out; urxvt's mouse reports (CSI b;x;y M).
    case 'I':
    case 'O':
      if (q.parameterCount == 0) return report(n);
      return unknown(n);
    case 'M':
      if (q.parameterCount == 3) return report(n);
      return key(n, keyForCsiFinal(q.final), mods);
    default:
      return key(n, keyForCsiFinal(q.final), mods, rxvtArrowFinal(q.final));
  }
}

// The bytes of an X10 mouse report after CSI M: button, column, row.
constexpr size_t kX10ReportBytes = 3;

Parsed parseAt(std::string_view s);

// The answer to XTVERSION, DCS > | text ST; nothing when the bytes are not
// its start, and are Alt with a key instead (ESC P is Alt-Shift-P).
std::optional<Parsed> parseVersionReply(std::string_view s) {
  static constexpr std::string_view kStart = "\x1bP>|";
  const size_t known = std::min(s.size(), kStart.size());
  if (s.substr(0, known) != kStart.substr(0, known)) return std::nullopt;
  if (s.size() <= kStart.size()) return needMore();
  const size_t end = std::min(s.size(), kStart.size() + kLongestVersionReply);
  for (size_t i = kStart.size(); i < end; ++i) {
    const uint8_t b = uint8_t(s[i]);
    if (b == kEsc) {
      if (i + 1 >= s.size()) return needMore();
      if (s[i + 1] != '\\') return drop(i);
      std::string text(s.substr(kStart.size(), i - kStart.size()));
      TerminalInput in = inputOf(TerminalInput::Kind::VersionReply);
      in.text = std::move(text);
      return done(i + 2, in);
    }
    if (b < 0x20 || b >= 0x7F) return drop(i);
  }
  if (end == kStart.size() + kLongestVersionReply) return drop(end);
  return needMore();
}

// ESC and a second byte.
Parsed parseEscape(std::string_view s) {
  if (s.size() < 2) return needMore();
  uint8_t b = uint8_t(s[1]);
  if (b == '[' && s.size() >= 3 && s[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A..E
    if (s.size() < 4) return needMore();
    uint8_t f = uint8_t(s[3]);
    if (f >= 'A' && f <= 'E') return key(4, KeyStroke{uint8_t(machine::scan::kF1 + (f - 'A')), 0, 0}, 0, true);
    return unknown(f >= 0x20 && f != 0x7F ? 4 : 3);
  }
  if (b == '[' || b == 'O') {
    EscapeSequence q;
    ScanResult r = scanEscapeSequence(s, q);
    if (r.status == ScanStatus::Incomplete) return needMore();
    if (r.status == ScanStatus::Malformed || q.tooLong) return unknown(r.length);
    if (b == 'O')
      return key(r.length, keyForSs3Final(q.final), modifiersFromParameter(q.parameter(0, 1)),
                 q.parameterCount > 0 || rxvtArrowFinal(q.final));
    if (q.final == 'M' && q.parameterCount == 0 && !q.privateMarker && !q.hasIntermediate) {
      if (s.size() < r.length + kX10ReportBytes) return needMore();
      return report(r.length + kX10ReportBytes);
    }
    return interpretCsi(q, r.length);
  }
  if (b == kEsc) {
    // ESC ESC [ ... is rxvt's Alt with a sequence; ESC ESC alone two Escapes.
    if (s.size() < 3) return needMore();
    if (s[2] != '[' && s[2] != 'O') return key(1, keyForByte(kEsc));
    Parsed inner = parseAt(s.substr(1));
    if (inner.status == Status::NeedMore) return inner;
    if (inner.input && inner.input->kind == TerminalInput::Kind::Key) {
      inner.input->key.modifiers |= mod::kAlt;
      inner.input->foreign = true;
    }
    inner.length += 1;
    return inner;
  }
  if (b == 'P')
    if (std::optional<Parsed> reply = parseVersionReply(s)) return *reply;
  // Alt as an Escape prefix: ESC x is Alt-x, ESC ^E Ctrl-Alt-E.
  Parsed inner = parsePlain(s.substr(1));
  if (inner.status == Status::NeedMore) return inner;
  inner.length += 1;
  if (inner.status == Status::Drop) {
    // ESC and a byte that is nothing: the Escape key, the rest read afresh.
    return key(1, keyForByte(kEsc));
  }
  if (inner.input && inner.input->kind == TerminalInput::Kind::Key && inner.input->key.scan != 0 &&
      !(inner.input->key.modifiers & mod::kAlt))
    inner.input->key.modifiers |= mod::kAlt;
  return inner;
}

Parsed parseAt(std::string_view s) {
  if (uint8_t(s[0]) == kEsc) return parseEscape(s);
  return parsePlain(s);
}

TerminalInput withBytes(TerminalInput in, std::string_view bytes) {
  in.bytes = std::string(bytes);
  return in;
}

// What a waiting prefix means once nothing more comes.
void flushPrefix(std::string_view s, std::vector<TerminalInput>& out) {
  while (!s.empty() && uint8_t(s[0]) == kEsc) {
    if (s.size() == 1) {
      out.push_back(withBytes(TerminalInput::of(*keyForByte(kEsc)), s));
      return;
    }
    if (uint8_t(s[1]) == kEsc) {
      out.push_back(withBytes(TerminalInput::of(*keyForByte(kEsc)), s.substr(0, 1)));
      s.remove_prefix(1);
      continue;
    }
    if (s.size() == 2 && (s[1] == '[' || s[1] == 'O' || s[1] == 'P')) {
      // Alt-[, Alt-O or Alt-Shift-P typed on its own
      KeyStroke k = *keyForByte(uint8_t(s[1]));
      k.modifiers |= mod::kAlt;
      out.push_back(withBytes(TerminalInput::of(k), s));
      return;
    }
    if (s == "\x1bP>") {
      // Alt-Shift-P and > typed, not the start of a version reply
      KeyStroke k = *keyForByte('P');
      k.modifiers |= mod::kAlt;
      out.push_back(withBytes(TerminalInput::of(k), s.substr(0, 2)));
      out.push_back(withBytes(TerminalInput::of(*keyForByte('>')), s.substr(2)));
      return;
    }
    break;
  }
  // Anything longer is an unfinished sequence: no key, only its bytes.
  if (!s.empty() && uint8_t(s[0]) == kEsc)
    out.push_back(withBytes(inputOf(TerminalInput::Kind::Text), s));
}

}  // namespace

std::vector<TerminalInput> KeyDecoder::feed(std::string_view bytes, int64_t nowMs) {
  std::vector<TerminalInput> out;
  if (bytes.empty()) return out;
  buffer_.append(bytes);
  lastByteMs_ = nowMs;
  size_t pos = 0;
  while (pos < buffer_.size()) {
    Parsed p = parseAt(std::string_view(buffer_).substr(pos));
    if (p.status == Status::NeedMore) break;
    if (p.input) out.push_back(withBytes(*p.input, std::string_view(buffer_).substr(pos, p.length)));
    pos += p.length;
  }
  buffer_.erase(0, pos);
  return out;
}

std::vector<TerminalInput> KeyDecoder::expire(int64_t nowMs) {
  std::vector<TerminalInput> out;
  if (buffer_.empty() || nowMs < lastByteMs_ + timeoutMs_) return out;
  flushPrefix(buffer_, out);
  buffer_.clear();
  return out;
}

std::optional<int64_t> KeyDecoder::deadline() const {
  if (buffer_.empty()) return std::nullopt;
  return lastByteMs_ + timeoutMs_;
}

}  // namespace host::terminal
