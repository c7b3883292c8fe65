#pragma once
#include <cstdint>
#include <string>

namespace machine {

class DosDriveGate;
class DosFileSystem;
class Memory;
struct Registers;
struct ResolvedPath;

// The functions that work on names rather than handles: 19h and 0Eh
// drives, 39h-3Bh and 47h directories, 41h delete, 43h attributes, 56h
// rename and move, 60h the true name.
class DosNameCalls {
 public:
  DosNameCalls(Memory& mem, DosFileSystem& fs, DosDriveGate& gate) : mem_(mem), fs_(fs), gate_(gate) {}

  static bool handles(uint8_t function);
  // Returns 0 with the results in r, or the DOS error code.
  uint16_t call(Registers& r);

 private:
  uint16_t removeFile(Registers& r);
  uint16_t attributes(Registers& r);
  uint16_t rename(Registers& r);
  uint16_t makeDirectory(Registers& r);
  uint16_t removeDirectory(Registers& r);
  uint16_t currentDirectory(Registers& r);
  void freeSpace(Registers& r);
  uint16_t trueName(Registers& r);
  // The drive a path names exists and can be read (INT 24h otherwise).
  uint16_t reachDrive(const std::string& path, int& drive);
  // reachDrive, then the path resolved into p: 0 or the first error.
  uint16_t reachAndResolve(const std::string& path, ResolvedPath& p);

  Memory& mem_;
  DosFileSystem& fs_;
  DosDriveGate& gate_;
};

}  // namespace machine
