#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/abi/key_stroke.h"

namespace host::terminal {

// One thing the terminal said: a key struck, or an answer to a query.
// Text is a sequence nobody here knows (a letter the PC set lacks is a
// refused key); Report is what is not a key at all (a mouse report, a focus event, a bracketed-paste marker).  Each
// comes with the bytes it was sent as.
struct TerminalInput {
  enum class Kind { Key, Text, Report, KeyboardFlagsReply, DeviceAttributesReply, VersionReply };
  Kind kind = Kind::Key;
  machine::KeyStroke key;
  int flags = 0;     // of a keyboard-flags reply (CSI ? flags u)
  std::string text;  // of a version reply (DCS > | text ST): "kitty(0.35.2)"
  std::string bytes;
  // A key in a form xterm does not send (rxvt's, the Linux console's,
  // VT220 Home and End, kitty's CSI u, modifyOtherKeys, 8-bit meta).
  bool foreign = false;
  friend bool operator==(const TerminalInput&, const TerminalInput&) = default;

  static TerminalInput of(machine::KeyStroke k) { return {Kind::Key, k, 0, {}, {}, false}; }
};

// Turns the bytes a terminal sends into PC keys: the physical key and the
// modifiers held (the BIOS does the translation into characters).  A
// control character with the eighth bit set (C1, alone or as UTF-8) is
// that control key with Alt, as a terminal without an Escape prefix for
// Alt sends it.  Bytes
// of a sequence that has not finished wait in the decoder; a sequence
// nobody knows is dropped whole.  An Escape that nothing follows within
// the time-out is the Escape key.  Pure: time comes in as arguments.
class KeyDecoder {
 public:
  static constexpr int kDefaultEscapeTimeoutMs = 50;

  explicit KeyDecoder(int escapeTimeoutMs = kDefaultEscapeTimeoutMs) : timeoutMs_(escapeTimeoutMs) {}

  // Bytes read at nowMs.
  std::vector<TerminalInput> feed(std::string_view bytes, int64_t nowMs);
  // Time passed: a waiting Escape (or prefix) becomes its key once the
  // time-out has run out since the last byte; any other unfinished
  // sequence is dropped.
  std::vector<TerminalInput> expire(int64_t nowMs);
  // When expire has something to do, if anything waits.
  std::optional<int64_t> deadline() const;
  bool pending() const { return !buffer_.empty(); }
  // An Escape alone waits for what follows it.
  bool escapeWaits() const { return buffer_ == "\x1b"; }

 private:
  std::string buffer_;
  int64_t lastByteMs_ = 0;
  int timeoutMs_;
};

}  // namespace host::terminal
