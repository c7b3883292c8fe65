/*
 * Connects each program's DOS handles to files_, one table of open files shared by all programs. A
 * handle picks a byte in a table in emulated memory, found through the program's PSP, and that
 * byte is an index into files_. open claims a free place in both tables, get follows a handle to
 * its entry, and inherit lets a child share its parent's entries by adding references. close and
 * closeAll empty the program's slot before passing the index to release, which closes the host
 * file when the last reference goes. The PSP must hold its table pointer and count before these
 * methods are called.
 */
#include "pc/dos/dos_handles.h"

#include "pc/dos/private_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/hardware/clock.h"
#include "pc/abi/dos_errors.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/dos/file_replacement.h"
#include "pc/hardware/memory.h"

namespace machine {

namespace {

// The host time for a local wall-clock moment of the machine.
time_t hostTime(int64_t localMs) {
  // struct tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The
  // negative tm_isdst lets mktime work out whether daylight saving applies.
  DateTime t = Clock::breakDown(localMs);
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  return mktime(&tm);
}

}  // namespace

// The reference given to each device here belongs to no handle, so matched opens and closes leave
// its count at 1 or more.
DosHandles::DosHandles(Memory& mem, Clock& clock) : mem_(mem), clock_(clock), files_(kSystemFiles) {
  const DeviceKind standard[3] = {DeviceKind::Console, DeviceKind::Aux, DeviceKind::Printer};
  for (uint8_t i = 0; i < 3; ++i) {
    files_[i].kind = standard[i];
    files_[i].access = 2;
    files_[i].refs = 1;
  }
}

DosHandles::~DosHandles() {
  // The machine goes away: unfinished replacements leave the old files.
  for (uint8_t i = 0; i < files_.size(); ++i)
    if (files_[i].kind == DeviceKind::File) {
      // However many handles share the entry, a count of 1 makes the single release below close
      // it.
      files_[i].refs = 1;
      release(i, false);
    }
}

FarPtr DosHandles::table(uint16_t psp) const { return mem_.readFar(psp, psp::kHandleTablePointer); }

uint16_t DosHandles::count(uint16_t psp) const { return mem_.read16(psp, psp::kHandleCount); }

void DosHandles::setUpStandard(uint16_t p) {
  FarPtr t = table(p);
  const uint8_t standard[5] = {kConsole, kConsole, kConsole, kAux, kPrinter};
  for (uint16_t h = 0; h < count(p); ++h) {
    uint8_t sft = h < 5 ? standard[h] : psp::kUnusedHandle;
    mem_.write8(t.segment, uint16_t(t.offset + h), sft);
    if (sft != psp::kUnusedHandle) ++files_[sft].refs;
  }
}

// With 20 parent handles and 30 child handles, 0 to 19 are copied and 20 to 29 become unused. An
// index that leads to no open entry is also passed on as unused, so no reference is counted for
// it.
void DosHandles::inherit(uint16_t parent, uint16_t child) {
  FarPtr from = table(parent), to = table(child);
  uint16_t n = std::min(count(parent), count(child));
  for (uint16_t h = 0; h < count(child); ++h) {
    uint8_t sft = h < n ? mem_.read8(from.segment, uint16_t(from.offset + h)) : psp::kUnusedHandle;
    if (sft != psp::kUnusedHandle && (sft >= files_.size() || files_[sft].kind == DeviceKind::None))
      sft = psp::kUnusedHandle;
    mem_.write8(to.segment, uint16_t(to.offset + h), sft);
    if (sft != psp::kUnusedHandle) ++files_[sft].refs;
  }
}

// Takes the lowest free handle, as DOS programs expect when they close a standard handle and open
// a file in its place. Handle 0 is a valid result, so only error tells success from failure.
// Neither table changes unless both have room.
uint16_t DosHandles::open(uint16_t p, OpenFile entry, uint16_t& error) {
  FarPtr t = table(p);
  int handle = -1;
  for (uint16_t h = 0; h < count(p) && handle < 0; ++h)
    if (mem_.read8(t.segment, uint16_t(t.offset + h)) == psp::kUnusedHandle) handle = h;
  int sft = -1;
  for (size_t i = 0; i < files_.size() && sft < 0; ++i)
    if (files_[i].kind == DeviceKind::None) sft = int(i);
  if (handle < 0 || sft < 0) {
    error = doserr::kTooManyOpenFiles;
    return 0;
  }
  entry.refs = 1;
  files_[sft] = std::move(entry);
  mem_.write8(t.segment, uint16_t(t.offset + handle), uint8_t(sft));
  error = 0;
  return uint16_t(handle);
}

// The index comes from memory the program can write, so it is checked before use. The pointer
// refers to the shared entry, which release may reset.
OpenFile* DosHandles::get(uint16_t p, uint16_t handle) {
  if (handle >= count(p)) return nullptr;
  FarPtr t = table(p);
  uint8_t sft = mem_.read8(t.segment, uint16_t(t.offset + handle));
  if (sft >= files_.size() || files_[sft].kind == DeviceKind::None) return nullptr;
  return &files_[sft];
}

uint16_t DosHandles::close(uint16_t p, uint16_t handle) {
  if (!get(p, handle)) return doserr::kInvalidHandle;
  FarPtr t = table(p);
  uint8_t sft = mem_.read8(t.segment, uint16_t(t.offset + handle));
  mem_.write8(t.segment, uint16_t(t.offset + handle), psp::kUnusedHandle);
  return release(sft, true);
}

// Passes false to release, so a replacement whose last reference ends here is not put in place,
// unlike one ended by close.
void DosHandles::closeAll(uint16_t p) {
  FarPtr t = table(p);
  for (uint16_t h = 0; h < count(p); ++h) {
    uint8_t sft = mem_.read8(t.segment, uint16_t(t.offset + h));
    if (sft == psp::kUnusedHandle) continue;
    mem_.write8(t.segment, uint16_t(t.offset + h), psp::kUnusedHandle);
    if (sft < files_.size() && files_[sft].kind != DeviceKind::None) release(sft, false);
  }
}

// The first call fixes the answer and records the device and inode that dropReadAheadsOf compares,
// so fd must be set by then.
bool OpenFile::regularFile() {
  if (host == Host::Unknown) {
    struct stat st {};
    host = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? Host::Regular : Host::Other;
    device = st.st_dev;
    inode = st.st_ino;
  }
  return host == Host::Regular;
}

// Moves the host position back over bytes read but not consumed: with 512 buffered and 100 used,
// it seeks back 412.
void OpenFile::dropReadAhead() {
  if (aheadUsed < ahead.size()) ::lseek(fd, -off_t(ahead.size() - aheadUsed), SEEK_CUR);
  ahead.clear();
  aheadUsed = 0;
}

void DosHandles::dropReadAheads() {
  for (OpenFile& f : files_)
    if (!f.ahead.empty()) f.dropReadAhead();
}

void DosHandles::dropReadAheadsOf(dev_t device, ino_t inode) {
  for (OpenFile& f : files_)
    if (!f.ahead.empty() && f.device == device && f.inode == inode) f.dropReadAhead();
}

// Drops one reference; the last one closes the entry.  A replacement is put
// in place only when it was completed (closed by its owner) and every
// write succeeded.
uint16_t DosHandles::release(uint8_t sft, bool completed) {
  OpenFile& f = files_[sft];
  if (--f.refs > 0) return 0;
  uint16_t error = 0;
  if (f.kind == DeviceKind::File) {
    const bool replacing = !f.tempPath.empty() || !f.backupPath.empty();
    // What is put in place must be on the disk before its name points at it.
    if (f.fd >= 0 && completed && replacing && !f.writeFailed && ::fsync(f.fd) != 0) f.writeFailed = true;
    // Needs the descriptor still open, so it comes before the close.
    if (f.fd >= 0 && completed && !f.writeFailed && f.privateFiles) f.privateFiles->written(f.hostPath, f.fd);
    if (f.fd >= 0 && ::close(f.fd) != 0 && completed) error = doserr::kAccessDenied;
    const std::string& target = f.tempPath.empty() ? f.hostPath : f.tempPath;
    if (completed && (f.written || f.stampLocalMs >= 0) && error == 0) {
      // An explicitly set stamp wins over the machine's clock. It goes on the temporary file, if
      // there is one, before finishReplacing runs.
      time_t stamp = hostTime(f.stampLocalMs >= 0 ? f.stampLocalMs : clock_.nowMs());
      timespec times[2] = {{stamp, 0}, {stamp, 0}};
      utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
    if (replacing) {
      uint16_t put = finishReplacing(f, completed && !f.writeFailed && error == 0);
      if (error == 0) error = put;
    }
  }
  // The three devices of the standard handles stay for good.
  if (sft > kPrinter) f = OpenFile{};
  else f.refs = 0;
  return error;
}

}  // namespace machine
