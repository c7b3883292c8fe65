#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/dos_file_system.h"
#include "pc/abi/far_pointer.h"

namespace machine {

class DosDriveGate;
class Memory;

// Functions 4Eh and 4Fh.  The search's state is in the reserved first 21
// bytes of the DTA, as in DOS (drive, name template, attribute mask, the
// next entry, and which directory); the directory itself is read once at
// find first and kept, so that find next walks what find first saw.
class DosSearch {
 public:
  static constexpr size_t kDirectoriesKept = 64;

  DosSearch(Memory& mem, DosFileSystem& fs, DosDriveGate& gate) : mem_(mem), fs_(fs), gate_(gate) {}

  // 0 with the DTA filled, else the DOS error (2 or 3 at find first when
  // nothing matches or the directory is missing, 18 at the end).
  uint16_t findFirst(const std::string& path, uint8_t attributes, FarPtr dta);
  uint16_t findNext(FarPtr dta);

 private:
  struct Directory {
    std::string hostPath;
    std::vector<DosEntry> entries;
  };
  uint16_t continueFrom(FarPtr dta, uint16_t error);
  uint16_t keep(const std::string& hostPath, std::vector<DosEntry> entries);

  Memory& mem_;
  DosFileSystem& fs_;
  DosDriveGate& gate_;
  std::vector<Directory> directories_;
  size_t nextSlot_ = 0;
};

}  // namespace machine
