#include "host/shell/hot_keys.h"

#include <algorithm>
#include <set>
#include <string>

#include "host/terminal/key_decoder.h"

namespace shell {

namespace {

constexpr char kCsiFinals[] = "ABCDHFPQRS";
constexpr int kTildeNumbers[] = {2, 3, 5, 6, 15, 17, 18, 19, 20, 21, 23, 24};
constexpr int kFirstModifier = 2, kLastModifier = 8;  // xterm's 1 + bits
constexpr int64_t kLongAfter = 1000000;

std::vector<std::string> candidateSequences() {
  std::vector<std::string> out;
  for (int b = 0; b < 0x80; ++b) {
    out.push_back(std::string(1, char(b)));
    out.push_back(std::string("\x1b") + char(b));
  }
  for (const char* f = kCsiFinals; *f; ++f) {
    out.push_back(std::string("\x1b[") + *f);
    out.push_back(std::string("\x1bO") + *f);
    for (int m = kFirstModifier; m <= kLastModifier; ++m) out.push_back("\x1b[1;" + std::to_string(m) + *f);
  }
  for (int n : kTildeNumbers) {
    out.push_back("\x1b[" + std::to_string(n) + "~");
    for (int m = kFirstModifier; m <= kLastModifier; ++m)
      out.push_back("\x1b[" + std::to_string(n) + ";" + std::to_string(m) + "~");
  }
  return out;
}

std::vector<HotKey> findSendable() {
  std::set<HotKey> found;
  for (const std::string& s : candidateSequences()) {
    host::terminal::KeyDecoder d;
    std::vector<host::terminal::TerminalInput> in = d.feed(s, 0);
    std::vector<host::terminal::TerminalInput> late = d.expire(kLongAfter);
    in.insert(in.end(), late.begin(), late.end());
    if (in.size() != 1 || in[0].kind != host::terminal::TerminalInput::Kind::Key || in[0].key.scan == 0) continue;
    found.insert(HotKey{in[0].key.modifiers, in[0].key.scan});
  }
  return std::vector<HotKey>(found.begin(), found.end());
}

}  // namespace

const std::vector<HotKey>& hotKeysATerminalCanSend() {
  static const std::vector<HotKey> keys = findSendable();
  return keys;
}

bool terminalCanSend(HotKey key) {
  const std::vector<HotKey>& keys = hotKeysATerminalCanSend();
  return std::binary_search(keys.begin(), keys.end(), key);
}

std::optional<std::string> hotKeyWarning(HotKey key) {
  if (terminalCanSend(key)) return std::nullopt;
  return "Warning: a terminal cannot send the hot key /H=" + std::to_string(key.shiftMask) + "," +
         std::to_string(key.scan) +
         " (terminals send Ctrl, Alt and Shift with letters and function keys, never right Shift apart "
         "from left, nor a shift key alone). Use veldrix --popup to pop up.";
}

}  // namespace shell
