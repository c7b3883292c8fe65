#include "host/terminal/escape_sequence.h"

namespace host::terminal {

namespace {

constexpr int kNumberLimit = 1 << 24;  // larger numbers saturate

bool isFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }

}  // namespace

int EscapeSequence::parameter(int i, int fallback, int s) const {
  if (i >= parameterCount || i >= kMaxParameters) return fallback;
  int v = parameters[i][s];
  return v < 0 ? fallback : v;
}

ScanResult scanEscapeSequence(std::string_view bytes, EscapeSequence& out) {
  out = EscapeSequence{};
  out.introducer = uint8_t(bytes[1]);
  for (auto& p : out.parameters) p.fill(-1);
  bool csi = out.introducer == '[';
  int param = 0, sub = 0;
  bool inParameters = false;
  for (size_t i = 2; i < bytes.size(); ++i) {
    if (i >= kMaxSequenceLength) out.tooLong = true;
    uint8_t b = uint8_t(bytes[i]);
    if (csi && i == 2 && b >= '<' && b <= '?') {
      out.privateMarker = b;
      continue;
    }
    if (b >= '0' && b <= '9' && !out.hasIntermediate) {
      inParameters = true;
      if (param < EscapeSequence::kMaxParameters && sub < EscapeSequence::kMaxSubParameters) {
        int& v = out.parameters[param][sub];
        v = v < 0 ? 0 : v;
        if (v < kNumberLimit) v = v * 10 + (b - '0');
      }
      continue;
    }
    if (csi && (b == ';' || b == ':') && !out.hasIntermediate) {
      inParameters = true;
      if (b == ';') {
        ++param;
        sub = 0;
      } else {
        ++sub;
      }
      continue;
    }
    // rxvt ends its modified keys with '$' (CSI 2$ is Shift-Ins), which
    // is otherwise an intermediate byte; no key uses it that way.
    if (csi && b == '$' && !out.privateMarker && !out.hasIntermediate) {
      out.final = b;
      out.parameterCount = inParameters ? param + 1 : 0;
      return {ScanStatus::Complete, i + 1};
    }
    if (csi && isIntermediate(b)) {
      out.hasIntermediate = true;
      continue;
    }
    if (isFinal(b)) {
      out.final = b;
      out.parameterCount = inParameters ? param + 1 : 0;
      return {ScanStatus::Complete, i + 1};
    }
    // Not part of any sequence: drop what came before; the byte itself
    // is read afresh.
    return {ScanStatus::Malformed, i};
  }
  if (bytes.size() >= kMaxPendingLength) return {ScanStatus::Malformed, bytes.size()};
  return {ScanStatus::Incomplete, 0};
}

}  // namespace host::terminal
