// The key decoder on whatever a terminal might send.  Beyond surviving the
// sanitizers it must: give only keys the PC has (a known scan code, known
// modifiers), never pass a byte on as text that the PC would take for a
// control character, and decode the same keys however the bytes are split
// into reads, as long as no time-out falls between them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "charset/pc_glyphs.h"
#include "host/terminal/key_decoder.h"

namespace {

using host::terminal::KeyDecoder;
using host::terminal::TerminalInput;

constexpr uint8_t kLastScan = machine::scan::kF12;
constexpr uint8_t kKnownModifiers = machine::mod::kShift | machine::mod::kRightShift | machine::mod::kCtrl |
                                    machine::mod::kAlt;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

void check(const std::vector<TerminalInput>& out, bool asciiOnly) {
  for (const TerminalInput& in : out) {
    if (in.kind != TerminalInput::Kind::Key) continue;
    const machine::KeyStroke& k = in.key;
    if (k.modifiers & ~kKnownModifiers) fail("a modifier bit the BIOS does not know");
    if (k.scan == machine::scan::kRefusedCharacter && k.character == 0) {
      // A character the PC set lacks: only from a character the terminal
      // sent, never from plain ASCII.
      if (asciiOnly) fail("a refused character from plain ASCII");
      continue;
    }
    if (k.scan != 0) {
      if (k.scan > kLastScan) fail("a scan code past the last key");
      if (k.character != 0) fail("a physical key that carries a character");
      continue;
    }
    // A character without a key: only the picture of a PC character the
    // terminal sent as such, never a byte the PC reads as ASCII.  Plain
    // ASCII, with no sequence that names a character by its code, gives
    // none at all: its control characters have keys.
    if (charset::glyphOf(k.character) < 0x80) fail("a character without a key whose glyph is ASCII");
    if (asciiOnly) fail("a character without a key from plain ASCII");
  }
}

void append(std::vector<TerminalInput>& to, const std::vector<TerminalInput>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// A small generator for the split points, seeded from the input itself so
// that every run of one input is the same.
struct Splitter {
  uint32_t state;
  size_t next(size_t left) {
    state = state * 1103515245u + 12345u;
    return 1 + (state >> 16) % std::min<size_t>(left, 9);
  }
};

void run(std::string_view bytes, bool asciiOnly, uint32_t seed) {
  const int64_t past = 10 * KeyDecoder::kDefaultEscapeTimeoutMs;

  KeyDecoder whole;
  std::vector<TerminalInput> atOnce = whole.feed(bytes, 0);
  append(atOnce, whole.expire(past));
  if (whole.pending()) fail("bytes still wait after the time-out");
  check(atOnce, asciiOnly);

  // The same bytes in small reads, each 1 ms after the last.
  KeyDecoder pieces;
  std::vector<TerminalInput> split;
  Splitter s{seed};
  int64_t now = 0;
  for (size_t pos = 0; pos < bytes.size();) {
    size_t n = s.next(bytes.size() - pos);
    append(split, pieces.feed(bytes.substr(pos, n), ++now));
    append(split, pieces.expire(now));  // not yet due: must give nothing
    pos += n;
  }
  append(split, pieces.expire(now + past));
  if (split != atOnce) fail("split reads decode differently");

  // Reads with a time-out between each: other keys, but the same rules.
  KeyDecoder slow;
  std::vector<TerminalInput> timed;
  now = 0;
  Splitter t{seed ^ 0x5a5a5a5au};
  for (size_t pos = 0; pos < bytes.size();) {
    size_t n = t.next(bytes.size() - pos);
    append(timed, slow.feed(bytes.substr(pos, n), now));
    if (auto due = slow.deadline()) {
      if (*due < now) fail("a deadline in the past");
      now = *due;
      append(timed, slow.expire(now));
      if (slow.pending()) fail("bytes still wait at their deadline");
    }
    pos += n;
  }
  check(timed, asciiOnly);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t seed = uint32_t(data[0]) | uint32_t(size) << 8;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  run(bytes, false, seed);
  // The same bytes as plain ASCII: seven bits, and no "u" or "~" to end
  // a sequence that names a character by its code point.
  std::string ascii(bytes);
  for (char& c : ascii) {
    c = char(uint8_t(c) & 0x7F);
    if (c == 'u') c = 'v';
    if (c == '~') c = '}';
  }
  run(ascii, true, seed);
  return 0;
}
