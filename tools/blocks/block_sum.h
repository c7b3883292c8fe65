#pragma once
#include <string_view>

namespace core { struct Program; }

namespace blocks {

// The running result over the block's lines, each given as its block
// columns: a line with "/" divides by the number after it (not by 0), a
// line with "*" multiplies, every other line adds its number.
double sumOfLines(double result, std::string_view line);

// Alt-A: types the result over the block's lines at the cursor.
void blockSum(core::Program& p);

}  // namespace blocks
