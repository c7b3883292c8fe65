#pragma once
#include <cstdint>
#include <vector>

namespace host::terminal {

// The scroll that brings the most rows of a new frame into place: rows
// first..last (0-based, inclusive) of what the terminal shows and of what
// it should show, each as one hash per row.  A result k > 0 means the rows
// moved up by k (new row t is what row t + k shows now), k < 0 down; 0
// when no scroll brings at least minimumGain more rows into place.
int bestRowShift(const std::vector<uint64_t>& shown, const std::vector<uint64_t>& wanted, int first, int last,
                 int minimumGain);

}  // namespace host::terminal
