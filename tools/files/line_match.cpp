/*
 * Pairs the lines of two hash lists, counting from 0. The equal lines at both ends go first, then
 * lines found once on each side become anchors, thinned to a run that rises on both sides. Last,
 * the gap before each anchor is filled from its two ends inward.
 */
#include "tools/files/line_match.h"

#include <algorithm>
#include <unordered_map>

namespace files {

namespace {

struct Anchor {
  int32_t text, source;
};

// The longest run of anchors whose source lines rise too (patience sort).
std::vector<Anchor> increasingAnchors(const std::vector<Anchor>& anchors) {
  // The anchors arrive in rising text order, so only the sources matter here. Each tail is the
  // smallest source that can end a run of its length: for sources 5, 2, 3 the 2 displaces the 5,
  // the 3 extends it, and 2, 3 is kept.
  std::vector<int32_t> tails;  // index into anchors of the last of each length
  std::vector<int32_t> before(anchors.size(), -1);
  for (int32_t k = 0; k < int32_t(anchors.size()); ++k) {
    auto at = std::lower_bound(tails.begin(), tails.end(), anchors[size_t(k)].source,
                               [&](int32_t t, int32_t s) { return anchors[size_t(t)].source < s; });
    if (at != tails.begin()) before[size_t(k)] = *(at - 1);
    if (at == tails.end())
      tails.push_back(k);
    else
      *at = k;
  }
  std::vector<Anchor> kept;
  for (int32_t k = tails.empty() ? -1 : tails.back(); k >= 0; k = before[size_t(k)]) kept.push_back(anchors[size_t(k)]);
  std::reverse(kept.begin(), kept.end());
  return kept;
}

}  // namespace

LineMatch matchLines(const std::vector<uint64_t>& text, const std::vector<uint64_t>& source,
                     const std::vector<bool>& usable) {
  const int32_t n = int32_t(text.size()), m = int32_t(source.size());
  LineMatch r{std::vector<int32_t>(size_t(n), -1), std::vector<int32_t>(size_t(n), -1)};
  auto equal = [&](int32_t i, int32_t j) { return usable[size_t(j)] && text[size_t(i)] == source[size_t(j)]; };

  int32_t low = 0;
  while (low < n && low < m && equal(low, low)) {
    r.same[size_t(low)] = low;
    ++low;
  }
  int32_t highText = n, highSource = m;
  // Stopping at low keeps the common end from taking a line the common start already has.
  while (highText > low && highSource > low && equal(highText - 1, highSource - 1)) {
    r.same[size_t(--highText)] = --highSource;
  }

  // Lines found exactly once on each side between the two ends.
  struct Seen {
    int32_t inText = 0, inSource = 0, sourceLine = -1;
  };
  std::unordered_map<uint64_t, Seen> seen;
  for (int32_t j = low; j < highSource; ++j) {
    if (!usable[size_t(j)]) continue;
    Seen& s = seen[source[size_t(j)]];
    ++s.inSource;
    s.sourceLine = j;
  }
  for (int32_t i = low; i < highText; ++i) {
    auto it = seen.find(text[size_t(i)]);
    if (it != seen.end()) ++it->second.inText;
  }
  std::vector<Anchor> anchors;
  for (int32_t i = low; i < highText; ++i) {
    auto it = seen.find(text[size_t(i)]);
    if (it != seen.end() && it->second.inText == 1 && it->second.inSource == 1)
      anchors.push_back({i, it->second.sourceLine});
  }
  anchors = increasingAnchors(anchors);
  // Closes the last gap, or the whole middle when no line qualified. Without a common end its text
  // index is n, which has no entry in same.
  anchors.push_back({highText, highSource});

  Anchor previous{low - 1, low - 1};
  for (const Anchor& a : anchors) {
    if (a.text < n) r.same[size_t(a.text)] = a.source;
    int32_t i = previous.text + 1, j = previous.source + 1;
    while (i < a.text && j < a.source && equal(i, j)) r.same[size_t(i++)] = j++;
    int32_t k = a.text - 1, l = a.source - 1;
    while (k >= i && l >= j && equal(k, l)) r.same[size_t(k--)] = l--;
    // Leftovers pair off in order: for text A X B and source A Y Z B, X gets replaced 1 and Z
    // stays unpaired.
    for (; i <= k && j <= l; ++i, ++j) r.replaced[size_t(i)] = j;
    previous = a;
  }
  return r;
}

}  // namespace files
