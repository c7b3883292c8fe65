#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host::terminal {

// The shape of a control sequence a terminal sends: CSI (ESC [) or SS3
// (ESC O), an optional private marker, numeric parameters with colon
// sub-parameters, and the final byte.  Only the grammar; what it means is
// the decoder's business.
struct EscapeSequence {
  static constexpr int kMaxParameters = 4;
  static constexpr int kMaxSubParameters = 3;

  uint8_t introducer = '[';   // '[' for CSI, 'O' for SS3
  uint8_t privateMarker = 0;  // '<', '=', '>' or '?' right after CSI
  bool hasIntermediate = false;
  bool tooLong = false;  // longer than kMaxSequenceLength: nothing to mean
  uint8_t final = 0;
  int parameterCount = 0;
  // -1 where a parameter or sub-parameter was left empty.
  std::array<std::array<int, kMaxSubParameters>, kMaxParameters> parameters{};

  // Parameter i (sub-parameter s), or fallback when absent or empty.
  int parameter(int i, int fallback, int s = 0) const;
};

enum class ScanStatus { Complete, Incomplete, Malformed };

struct ScanResult {
  ScanStatus status = ScanStatus::Incomplete;
  // Complete: bytes the sequence takes; Malformed: bytes to drop.
  size_t length = 0;
};

// Longest sequence that can mean something; a longer one is still read to
// its end (and then dropped), up to kMaxPendingLength bytes.
constexpr size_t kMaxSequenceLength = 64;
constexpr size_t kMaxPendingLength = 4096;

// Scans the sequence at the start of bytes, which begins with ESC and the
// introducer.
ScanResult scanEscapeSequence(std::string_view bytes, EscapeSequence& out);

}  // namespace host::terminal
