#pragma once
#include <cstdint>

namespace machine::video {

// Where the text screen lives: B800h on a colour adapter, B000h on a
// monochrome one; one page of 80x25 cells is 4 KB.
constexpr uint16_t kColourSegment = 0xB800;
constexpr uint16_t kMonoSegment = 0xB000;
constexpr uint16_t kPageBytes = 4096;

}  // namespace machine::video
