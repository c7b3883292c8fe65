#pragma once
#include <cstdint>
#include <string_view>

namespace machine { class Machine; }

namespace kernel {

struct KernelState;

// The swapped region in two swap files: memoryFileName holds the
// interrupted program's memory while the program is awake, imageFileName
// the program's image while it sleeps.  Each file is the region as it
// lies: diskPieces pieces of 61440 bytes (each from offset 0 of its own
// segment), then diskRemainder bytes.
constexpr uint16_t kDiskPieceBytes = 0xF000;
constexpr uint16_t kDiskPieceParagraphs = 0x0F00;

uint16_t diskPiecesFor(uint16_t regionParagraphs);
uint16_t diskRemainderFor(uint16_t regionParagraphs);

// UseDiskSwap: two fresh names SRnn in the directory, both files created
// empty and kept open (read and write) by handle in the program's PSP from
// then on: a pop-up seeks (42h) and reads (3Fh) or writes (40h) them in
// place.  The result code of the kernel interface (0, 10 or 11; 4 and
// 65535 are the caller's).  A drive without room for the swapped region
// twice (the two files) is refused up front with 10.
int16_t prepareDiskSwap(machine::Machine& m, KernelState& s, std::string_view directory, uint32_t regionBytes);

// How an exchange ended.  NothingChanged: it failed before the region was
// touched (the interrupted program's memory could not be put away), so the
// pop-up can be given up.  A transfer fails on the seek, a short read or
// write, a critical error recorded.  diskStoreImage, at installation, also
// writes the memory file in full.
enum class DiskSwap { Done, NothingChanged, Failed };

bool diskStoreImage(machine::Machine& m, KernelState& s);
DiskSwap diskSwapIn(machine::Machine& m, KernelState& s);
bool diskSwapOut(machine::Machine& m, KernelState& s);

}  // namespace kernel
