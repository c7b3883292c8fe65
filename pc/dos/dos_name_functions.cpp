/*
 * Carries out the DOS calls that take a drive or a path name, by turning them into operations on
 * host files. call() picks the method by AH; the method reads the name from simulated memory,
 * passes the drive gate for reading and resolves the name to a host path. DOS's own rules are then
 * checked, and only after that is the gate passed again for writing, right before the host is
 * changed. Errors go back as DOS codes, except for free space, which reports failure in AX.
 */
#include <algorithm>
#include "pc/dos/dos_name_functions.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos/dos_devices.h"
#include "pc/dos/dos_drive_gate.h"
#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"
#include "pc/dos/dos_path.h"
#include "pc/hardware/memory.h"
#include "pc/abi/registers.h"

namespace machine {

namespace {

constexpr size_t kPathBytes = 128;

// The drive a path names (the current one when it names none).
int driveOf(DosFileSystem& fs, const std::string& path) {
  // A text that is no path and a drive that does not exist both give -1, so callers cannot tell
  // them apart.
  auto p = parseDosPath(path);
  if (!p) return -1;
  uint8_t d = p->drive >= 0 ? uint8_t(p->drive) : fs.currentDrive();
  return fs.hasDrive(d) ? d : -1;
}

}  // namespace

// Has to list the same functions as the switch in call(): one missing here is not announced as
// handled, and one missing there ends as an invalid function.
bool DosNameCalls::handles(uint8_t fn) {
  switch (fn) {
    case 0x0E:
    case 0x19:
    case 0x36:
    case 0x39:
    case 0x3A:
    case 0x3B:
    case 0x41:
    case 0x43:
    case 0x47:
    case 0x56:
    case 0x60:
      return true;
    default:
      return false;
  }
}

uint16_t DosNameCalls::call(Registers& r) {
  switch (r.ah()) {
    case 0x0E:
      fs_.setCurrentDrive(r.dl());
      r.setAl(fs_.driveLetters());
      return 0;
    case 0x19:
      r.setAl(fs_.currentDrive());
      return 0;
    case 0x36:
      freeSpace(r);
      return 0;
    case 0x39:
      return makeDirectory(r);
    case 0x3A:
      return removeDirectory(r);
    case 0x3B: {
      std::string path = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
      int d = 0;
      // Only the check matters here; the drive number is not used further.
      if (uint16_t e = reachDrive(path, d)) return e;
      return fs_.changeDirectory(path);
    }
    case 0x41:
      return removeFile(r);
    case 0x43:
      return attributes(r);
    case 0x47:
      return currentDirectory(r);
    case 0x56:
      return rename(r);
    case 0x60:
      return trueName(r);
    default:
      return doserr::kInvalidFunction;
  }
}

// The false passed to the gate asks for reading; methods that change the disk ask again with true.
uint16_t DosNameCalls::reachDrive(const std::string& path, int& drive) {
  drive = driveOf(fs_, path);
  if (drive < 0) return doserr::kPathNotFound;
  return gate_.pass(uint8_t(drive), false, DosDriveGate::kAreaDirectory);
}

uint16_t DosNameCalls::reachAndResolve(const std::string& path, ResolvedPath& p) {
  int d = 0;
  if (uint16_t e = reachDrive(path, d)) return e;
  // The gate comes first, so a drive error wins over an error in the path, and p is left untouched
  // by it.
  p = fs_.resolve(path);
  return p.error;
}

// Clusters of 32 KB (64 sectors of 512 bytes), at most 65535 of them.
void DosNameCalls::freeSpace(Registers& r) {
  constexpr uint16_t kSectorBytes = 512, kClusterSectors = 64, kMostClusters = 0xFFFF;
  // DL counts from 1 for A:, with 0 for the current drive, while the file system counts from 0: DL
  // = 3 becomes 2, which is C:.
  uint8_t d = r.dl() == 0 ? fs_.currentDrive() : uint8_t(r.dl() - 1);
  if (!fs_.hasDrive(d)) {
    r.ax = 0xFFFF;
    return;
  }
  uint64_t clusters = fs_.freeBytes(d) / (uint64_t(kSectorBytes) * kClusterSectors);
  r.ax = kClusterSectors;
  // 1 GB free gives 32768 clusters. The count must fit in BX, so anything from 65535 clusters up,
  // just under 2 GB, is reported as 65535.
  r.bx = uint16_t(std::min<uint64_t>(clusters, kMostClusters));
  r.cx = kSectorBytes;
  r.dx = kMostClusters;
}

uint16_t DosNameCalls::currentDirectory(Registers& r) {
  uint8_t d = r.dl() == 0 ? fs_.currentDrive() : uint8_t(r.dl() - 1);
  if (!fs_.hasDrive(d)) return doserr::kInvalidDrive;
  mem_.writeAsciiz(r.ds, r.si, fs_.currentDirectory(d));
  r.ax = 0x0100;
  return 0;
}

// The one name of a file, whatever spelling, alias or link reached it: the
// DOS path of the host file a link leads to.  Only files that exist have
// one here.
uint16_t DosNameCalls::trueName(Registers& r) {
  std::string path = mem_.readAsciiz(r.ds, r.si, kPathBytes);
  ResolvedPath p;
  if (uint16_t e = reachAndResolve(path, p)) return e;
  if (!p.exists || p.directory || p.root) return doserr::kFileNotFound;
  char real[PATH_MAX];
  // realpath() follows links and needs the file to exist. When it fails, or the real file has no
  // DOS path, the answer is file not found.
  std::optional<std::string> dos = ::realpath(p.hostPath.c_str(), real) ? fs_.dosPathOf(real) : std::nullopt;
  if (!dos) return doserr::kFileNotFound;
  mem_.writeAsciiz(r.es, r.di, *dos);
  return 0;
}

uint16_t DosNameCalls::removeFile(Registers& r) {
  std::string path = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
  // Tested before the drive is reached, so a device name is refused whatever the state of the
  // drive.
  if (deviceNamed(path, true)) return doserr::kAccessDenied;
  ResolvedPath p;
  if (uint16_t e = reachAndResolve(path, p)) return e;
  if (!p.exists) return doserr::kFileNotFound;
  if (p.directory) return doserr::kAccessDenied;
  auto entry = fs_.describe(p.hostPath, p.shortName);
  if (!entry) return doserr::kFileNotFound;
  // The host would not stop this: unlink() looks at the permissions of the directory, not at those
  // of the file.
  if (entry->attributes & dosattr::kReadOnly) return doserr::kAccessDenied;
  if (uint16_t e = gate_.pass(p.drive, true, DosDriveGate::kAreaDirectory)) return e;
  if (::unlink(p.hostPath.c_str()) != 0) return doserr::kAccessDenied;
  return 0;
}

uint16_t DosNameCalls::attributes(Registers& r) {
  std::string path = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
  ResolvedPath p;
  if (uint16_t e = reachAndResolve(path, p)) return e;
  if (!p.exists || p.root) return doserr::kFileNotFound;
  auto entry = fs_.describe(p.hostPath, p.shortName);
  if (!entry) return doserr::kFileNotFound;
  if (r.al() == 0) {
    r.cx = entry->attributes;
    return 0;
  }
  // Reading the attributes has returned by now without asking for write access; a subfunction
  // other than 0 and 1 is refused before the gate.
  if (r.al() != 1) return doserr::kInvalidFunction;
  if (uint16_t e = gate_.pass(p.drive, true, DosDriveGate::kAreaDirectory)) return e;
  // Only the read-only bit has a host meaning (the owner's write permission).
  if (!entry->directory) {
    struct stat st {};
    if (::stat(p.hostPath.c_str(), &st) != 0) return doserr::kFileNotFound;
    // Setting read-only turns 0644 into 0444, and clearing it gives 0644 again. Clearing restores
    // the owner's bit alone, so 0666 comes back as 0644. For a directory nothing is changed, yet
    // the call succeeds.
    mode_t mode = (r.cx & dosattr::kReadOnly) ? (st.st_mode & ~mode_t(0222)) : (st.st_mode | S_IWUSR);
    if (::chmod(p.hostPath.c_str(), mode & 07777) != 0) return doserr::kAccessDenied;
  }
  return 0;
}

// Moves a file or directory within one drive. The test against moving a directory into itself
// compares with a "/" added, so that a directory AB beside A is not taken for something inside A.
uint16_t DosNameCalls::rename(Registers& r) {
  std::string from = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
  std::string to = mem_.readAsciiz(r.es, r.di, kPathBytes);
  if (deviceNamed(from, true) || deviceNamed(to, true)) return doserr::kAccessDenied;
  int d = 0;
  if (uint16_t e = reachDrive(from, d)) return e;
  ResolvedPath a = fs_.resolve(from);
  if (a.error) return a.error;
  if (!a.exists || a.root) return doserr::kFileNotFound;
  ResolvedPath b = fs_.resolve(to);
  // A missing path on another drive is reported as a different device, since the move could not
  // work there even if the path existed.
  if (b.error) return b.error == doserr::kPathNotFound && driveOf(fs_, to) != d ? doserr::kNotSameDevice : b.error;
  if (b.drive != a.drive) return doserr::kNotSameDevice;
  // An existing target must be refused here because the host's rename() would silently replace a
  // file. Renaming something to itself succeeds with nothing done.
  if (b.exists) return b.hostPath == a.hostPath ? 0 : doserr::kAccessDenied;
  if (b.newNameError) return b.newNameError;
  // A directory cannot go inside itself.
  if (a.directory && b.hostPath.compare(0, a.hostPath.size() + 1, a.hostPath + "/") == 0)
    return doserr::kAccessDenied;
  if (uint16_t e = gate_.pass(a.drive, true, DosDriveGate::kAreaDirectory)) return e;
  if (std::rename(a.hostPath.c_str(), b.hostPath.c_str()) != 0) return doserr::kAccessDenied;
  return 0;
}

uint16_t DosNameCalls::makeDirectory(Registers& r) {
  std::string path = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
  ResolvedPath p;
  if (uint16_t e = reachAndResolve(path, p)) return e;
  // A file of that name blocks the new directory just as a directory does.
  if (p.exists) return doserr::kAccessDenied;
  if (p.newNameError) return p.newNameError;
  if (uint16_t e = gate_.pass(p.drive, true, DosDriveGate::kAreaDirectory)) return e;
  if (::mkdir(p.hostPath.c_str(), 0777) != 0) return doserr::kAccessDenied;
  return 0;
}

uint16_t DosNameCalls::removeDirectory(Registers& r) {
  std::string path = mem_.readAsciiz(r.ds, r.dx, kPathBytes);
  ResolvedPath p;
  if (uint16_t e = reachAndResolve(path, p)) return e;
  // A name that belongs to a file counts as a path not found here, not as access denied.
  if (!p.exists || !p.directory) return doserr::kPathNotFound;
  if (p.root) return doserr::kAccessDenied;
  if (fs_.isCurrentDirectory(p.hostPath)) return doserr::kCurrentDirectory;
  if (uint16_t e = gate_.pass(p.drive, true, DosDriveGate::kAreaDirectory)) return e;
  // rmdir() itself refuses a directory that still has entries, which becomes access denied.
  if (::rmdir(p.hostPath.c_str()) != 0) return doserr::kAccessDenied;
  return 0;
}

}  // namespace machine
