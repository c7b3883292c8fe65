#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "pc/abi/far_pointer.h"

namespace machine {

class PrivateFiles;

class Clock;
class Memory;

// What a system file entry stands for.
enum class DeviceKind : uint8_t { None, Console, Nul, Aux, Printer, Ems, File };

// One entry of DOS's system file table.
struct OpenFile {
  DeviceKind kind = DeviceKind::None;
  int refs = 0;
  uint8_t access = 0;   // 0 read, 1 write, 2 read and write
  uint8_t drive = 0;    // 0 = A:
  int fd = -1;
  std::string hostPath;
  // While a file created over an existing one is written, the data goes to
  // this temporary beside it; closing puts it in place.
  std::string tempPath;
  // A file written in place keeps its old bytes here until it is complete.
  std::string backupPath;
  // The name did not exist: the new file takes it only when complete.
  bool createsNew = false;
  // A private file (the batch file, a swap file): told when complete.
  PrivateFiles* privateFiles = nullptr;
  bool writeFailed = false;
  bool written = false;
  // A stamp set by function 57h (local time); else closing after a write
  // stamps the file with the machine's clock.
  int64_t stampLocalMs = -1;

  // DOS reads of a regular file are served from one host read of
  // kReadAhead bytes: DOS's position is the host's less what is left
  // unread.  Whatever else touches the position or the bytes gives the
  // rest back first (dropReadAhead), and a block kept longer than
  // kReadAheadMs is read again, so that a change by another program shows
  // as soon as it would have without the block, give or take that time.
  static constexpr size_t kReadAhead = 64 * 1024;
  static constexpr int64_t kReadAheadMs = 50;
  std::vector<uint8_t> ahead;
  size_t aheadUsed = 0;
  int64_t aheadReadMs = 0;
  // Known after the first read or write: a regular file, and which.
  enum class Host : uint8_t { Unknown, Regular, Other } host = Host::Unknown;
  dev_t device = 0;
  ino_t inode = 0;
  // The host file's identity, asked once; false when it is no regular file.
  bool regularFile();
  // The host's position back to DOS's, the block dropped.
  void dropReadAhead();
};

// The system file table and the per-process handle tables (the 20 bytes at
// PSP:0018, reached through the pointer at PSP:0034).
class DosHandles {
 public:
  static constexpr int kSystemFiles = 40;
  static constexpr uint8_t kConsole = 0, kAux = 1, kPrinter = 2;

  DosHandles(Memory& mem, Clock& clock);
  ~DosHandles();
  DosHandles(const DosHandles&) = delete;
  DosHandles& operator=(const DosHandles&) = delete;

  // The standard handles 0-4 (CON, CON, CON, AUX, PRN) of the first process.
  void setUpStandard(uint16_t psp);
  // A child process gets a copy of its parent's handles.
  void inherit(uint16_t parent, uint16_t child);

  // A new handle of psp for the entry; on failure error is set (4).
  uint16_t open(uint16_t psp, OpenFile entry, uint16_t& error);
  OpenFile* get(uint16_t psp, uint16_t handle);
  uint16_t close(uint16_t psp, uint16_t handle);
  // A process ends: its handles go; a replacement still being written is
  // thrown away and the old file stays as it was.
  void closeAll(uint16_t psp);
  // Every block read ahead dropped (the disk may have changed), or those
  // of one host file (it is being written).
  void dropReadAheads();
  void dropReadAheadsOf(dev_t device, ino_t inode);

 private:
  FarPtr table(uint16_t psp) const;
  uint16_t count(uint16_t psp) const;
  uint16_t release(uint8_t sft, bool completed);

  Memory& mem_;
  Clock& clock_;
  std::vector<OpenFile> files_;
};

}  // namespace machine
