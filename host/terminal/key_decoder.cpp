#include "host/terminal/key_decoder.h"

#include "charset/pc_glyphs.h"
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

Parsed key(size_t n, std::optional<KeyStroke> k, uint8_t extraMods = 0) {
  if (!k) return drop(n);
  k->modifiers |= extraMods;
  return done(n, TerminalInput::of(*k));
}

// One UTF-8 character: a PC character when code page 437 has it, else a
// refused character.
Parsed parseUtf8(std::string_view s) {
  uint8_t lead = uint8_t(s[0]);
  size_t len = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (len == 0) return drop(1);
  char32_t c = lead & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if (i >= s.size()) return needMore();
    uint8_t b = uint8_t(s[i]);
    if ((b & 0xC0) != 0x80) return drop(i);
    c = (c << 6) | (b & 0x3F);
  }
  bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
  if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return drop(len);
  auto code = charset::cp437FromUnicode(c);
  // The program refuses it with its click.
  if (!code) return done(len, TerminalInput::of(KeyStroke::refused()));
  return done(len, TerminalInput::of(KeyStroke{0, 0, *code}));
}

// A key of one byte, or one UTF-8 character.
Parsed parsePlain(std::string_view s) {
  uint8_t b = uint8_t(s[0]);
  if (b < 0x80) return key(1, keyForByte(b));
  return parseUtf8(s);
}

Parsed interpretCsi(const EscapeSequence& q, size_t n) {
  if (q.privateMarker == '?') {
    if (q.final == 'u')
      return done(n, TerminalInput{TerminalInput::Kind::KeyboardFlagsReply, {}, q.parameter(0, 0), {}});
    if (q.final == 'c') return done(n, TerminalInput{TerminalInput::Kind::DeviceAttributesReply, {}, 0, {}});
    return drop(n);
  }
  if (q.privateMarker || q.hasIntermediate) return drop(n);
  if (q.parameter(1, 1, 1) == kKittyRelease) return drop(n);
  uint8_t mods = modifiersFromParameter(q.parameter(1, 1));
  switch (q.final) {
    case 'u':
      return key(n, keyForKittyCode(uint32_t(q.parameter(0, 0))), mods);
    case '~': {
      int number = q.parameter(0, 0);
      if (number == kModifyOtherKeys)
        return key(n, keyForKittyCode(uint32_t(q.parameter(2, 0))),
                   modifiersFromParameter(q.parameter(1, 1)));
      if (number == kPasteStart || number == kPasteEnd) return drop(n);
      return key(n, keyForTildeNumber(number), mods);
    }
    // rxvt's modified forms of the CSI n ~ keys
    case '$':
    case '^':
    case '@': {
      if (q.parameterCount == 0) return drop(n);
      uint8_t m = q.final == '$' ? mod::kShift : q.final == '^' ? mod::kCtrl : mod::kCtrl | mod::kShift;
      return key(n, keyForTildeNumber(q.parameter(0, 0)), m);
    }
    default:
      return key(n, keyForCsiFinal(q.final), mods);
  }
}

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
      return done(i + 2, TerminalInput{TerminalInput::Kind::VersionReply, {}, 0, std::move(text)});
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
    if (f >= 'A' && f <= 'E') return key(4, KeyStroke{uint8_t(machine::scan::kF1 + (f - 'A')), 0, 0});
    return drop(f >= 0x20 && f != 0x7F ? 4 : 3);
  }
  if (b == '[' || b == 'O') {
    EscapeSequence q;
    ScanResult r = scanEscapeSequence(s, q);
    if (r.status == ScanStatus::Incomplete) return needMore();
    if (r.status == ScanStatus::Malformed || q.tooLong) return drop(r.length);
    if (b == 'O') return key(r.length, keyForSs3Final(q.final), modifiersFromParameter(q.parameter(0, 1)));
    return interpretCsi(q, r.length);
  }
  if (b == kEsc) {
    // ESC ESC [ ... is rxvt's Alt with a sequence; ESC ESC alone two Escapes.
    if (s.size() < 3) return needMore();
    if (s[2] != '[' && s[2] != 'O') return key(1, keyForByte(kEsc));
    Parsed inner = parseAt(s.substr(1));
    if (inner.status == Status::NeedMore) return inner;
    if (inner.input && inner.input->kind == TerminalInput::Kind::Key) inner.input->key.modifiers |= mod::kAlt;
    inner.length += 1;
    return inner;
  }
  if (b == 'P')
    if (std::optional<Parsed> reply = parseVersionReply(s)) return *reply;
  // Alt as an Escape prefix: ESC x is Alt-x, ESC ^E Ctrl-Alt-E.
  Parsed inner = parsePlain(s.substr(1));
  if (inner.status == Status::NeedMore) return inner;
  inner.length += 1;
  if (inner.input && inner.input->key.scan != 0) inner.input->key.modifiers |= mod::kAlt;
  return inner;
}

Parsed parseAt(std::string_view s) {
  if (uint8_t(s[0]) == kEsc) return parseEscape(s);
  return parsePlain(s);
}

// What a waiting prefix means once nothing more comes.
void flushPrefix(std::string_view s, std::vector<TerminalInput>& out) {
  while (!s.empty() && uint8_t(s[0]) == kEsc) {
    if (s.size() == 1) {
      out.push_back(TerminalInput::of(*keyForByte(kEsc)));
      return;
    }
    if (uint8_t(s[1]) == kEsc) {
      out.push_back(TerminalInput::of(*keyForByte(kEsc)));
      s.remove_prefix(1);
      continue;
    }
    if (s.size() == 2 && (s[1] == '[' || s[1] == 'O' || s[1] == 'P')) {
      // Alt-[, Alt-O or Alt-Shift-P typed on its own
      KeyStroke k = *keyForByte(uint8_t(s[1]));
      k.modifiers |= mod::kAlt;
      out.push_back(TerminalInput::of(k));
    } else if (s == "\x1bP>") {
      // Alt-Shift-P and > typed, not the start of a version reply
      KeyStroke k = *keyForByte('P');
      k.modifiers |= mod::kAlt;
      out.push_back(TerminalInput::of(k));
      out.push_back(TerminalInput::of(*keyForByte('>')));
    }
    return;  // anything longer is an unfinished sequence: dropped
  }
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
    if (p.input) out.push_back(*p.input);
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
