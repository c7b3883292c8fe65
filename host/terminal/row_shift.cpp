#include "host/terminal/row_shift.h"

#include <cstdlib>

namespace host::terminal {

int bestRowShift(const std::vector<uint64_t>& shown, const std::vector<uint64_t>& wanted, int first, int last,
                 int minimumGain) {
  int inPlace = 0;
  for (int t = first; t <= last; ++t) inPlace += shown[size_t(t)] == wanted[size_t(t)];
  int best = 0, bestPlaced = inPlace + minimumGain - 1;
  int span = last - first;
  for (int distance = 1; distance <= span; ++distance) {
    for (int k : {distance, -distance}) {
      int placed = 0;
      for (int t = first; t <= last; ++t) {
        int from = t + k;
        if (from >= first && from <= last) placed += shown[size_t(from)] == wanted[size_t(t)];
      }
      // Smaller shifts first: a tie keeps the shorter one.
      if (placed > bestPlaced) {
        best = k;
        bestPlaced = placed;
      }
    }
  }
  return best;
}

}  // namespace host::terminal
