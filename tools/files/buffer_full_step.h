#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace files {

// The 500th line has just been stored and the file holds more: on the
// first section asks for the section file and creates it; then keeps the
// first 450 lines.  startsSource[i] tells whether buffer line i began a line
// of the source file (a wrapped line's second half does not), so that the
// section ends on a whole source line and the count of source lines read
// stays right; offsets[i] is where in the source buffer line i began, and
// the first line not kept is where the next section starts.  False when the
// user gave up with Escape.
bool bufferFullStep(core::Program& p, const bool* startsSource, const uint32_t* offsets);

}  // namespace files
