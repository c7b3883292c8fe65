#pragma once
#include <cstdint>
#include <vector>

namespace files {

// Which lines of a text are lines of the file it came from, as a diff
// finds them: the common start and end, then lines found once on each
// side in the same order, widened to the equal lines around them.  Linear
// in the lines (but for the ordering of the lines found once), which a
// save can afford for every text.
struct LineMatch {
  // For each text line, the source line it equals, or -1.
  std::vector<int32_t> same;
  // For each text line that equals none, the source line that stood in its
  // place (the same gap between equal lines, in order), or -1.
  std::vector<int32_t> replaced;
};

// Lines are given by hashes of their text; a source line that may not be
// taken (usable off) equals none.  Both results increase along the text.
LineMatch matchLines(const std::vector<uint64_t>& text, const std::vector<uint64_t>& source,
                     const std::vector<bool>& usable);

}  // namespace files
