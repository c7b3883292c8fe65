#include "pc/dos/file_replacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"
#include "pc/dos/dos_handles.h"

namespace machine {

namespace {

std::string directoryOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == 0 ? "/" : path.substr(0, cut);
}

// A private file beside the target, hidden from DOS's listings.
int makeAside(const std::string& directory, std::string& made) {
  std::string name = joinHostPath(directory, std::string(DosFileSystem::kTemporaryPrefix) + "XXXXXX");
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back(0);
  int fd = ::mkstemp(buf.data());
  if (fd >= 0) made = buf.data();
  return fd;
}

// Why a new file could not be made: no inodes or no room is a full disk.
uint16_t creationError(int e) {
  if (e == ENOSPC || e == EDQUOT) return doserr::kDiskFull;
  return e == ENOENT ? doserr::kPathNotFound : doserr::kAccessDenied;
}

bool copyAll(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0) return false;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(from, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) return false;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buf + done, size_t(n - done));
      if (w <= 0) return false;
      done += w;
    }
  }
  return ::ftruncate(to, ::lseek(to, 0, SEEK_CUR)) == 0;
}

mode_t creationMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Whether a file made by this process can carry the old one's owner and
// group; fchown answers for the fd made aside.
bool takesOwner(int fd, const struct stat& old) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return false;
  if (mine.st_uid == old.st_uid && mine.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

}  // namespace

uint16_t startReplacing(const std::string& path, OpenFile& f) {
  char resolved[PATH_MAX];
  // Through a symbolic link: its target is the file that was loaded.
  const std::string target = ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return doserr::kAccessDenied;
  f.hostPath = target;
  if (old.st_nlink <= 1) {
    f.fd = makeAside(directoryOf(target), f.tempPath);
    if (f.fd < 0) return creationError(errno);
    ::fchmod(f.fd, old.st_mode & 07777);
    if (takesOwner(f.fd, old)) return 0;
    ::close(f.fd);
    ::unlink(f.tempPath.c_str());
    f.fd = -1;
    f.tempPath.clear();
  }
  // In place, with the old bytes kept aside until the new ones are whole.
  int original = ::open(target.c_str(), O_RDWR);
  if (original < 0) return doserr::kAccessDenied;
  int backup = makeAside(directoryOf(target), f.backupPath);
  if (backup < 0 || !copyAll(original, backup) || ::fsync(backup) != 0) {
    if (backup >= 0) {
      ::close(backup);
      ::unlink(f.backupPath.c_str());
    }
    ::close(original);
    f.backupPath.clear();
    return doserr::kAccessDenied;
  }
  ::close(backup);
  if (::ftruncate(original, 0) != 0 || ::lseek(original, 0, SEEK_SET) != 0) {
    ::close(original);
    ::unlink(f.backupPath.c_str());
    f.backupPath.clear();
    return doserr::kAccessDenied;
  }
  f.fd = original;
  return 0;
}

uint16_t startReplacingPrivately(const std::string& path, OpenFile& f) {
  f.hostPath = path;
  f.fd = makeAside(directoryOf(path), f.tempPath);
  if (f.fd < 0) return creationError(errno);
  ::fchmod(f.fd, 0600);
  return 0;
}

uint16_t startCreating(const std::string& path, const std::string& parent, bool readOnly, OpenFile& f) {
  // Refuse at once what the name cannot become, as an exclusive create would.
  if (::access(path.c_str(), F_OK) == 0) return doserr::kAccessDenied;
  if (errno != ENOENT) return doserr::kPathNotFound;
  f.hostPath = path;
  f.fd = makeAside(parent, f.tempPath);
  if (f.fd < 0) return creationError(errno);
  f.createsNew = true;
  ::fchmod(f.fd, readOnly ? creationMode() & 07555 : creationMode());
  return 0;
}

uint16_t finishReplacing(OpenFile& f, bool completed) {
  uint16_t error = 0;
  if (!f.tempPath.empty()) {
    if (completed) {
      // A new name must still be free; a replaced one is swapped at once.
      int put = f.createsNew ? ::link(f.tempPath.c_str(), f.hostPath.c_str())
                             : std::rename(f.tempPath.c_str(), f.hostPath.c_str());
      if (put != 0) error = errno == ENOSPC || errno == EDQUOT ? doserr::kDiskFull : doserr::kAccessDenied;
    }
    if (!completed || error != 0 || f.createsNew) ::unlink(f.tempPath.c_str());
    f.tempPath.clear();
  }
  if (!f.backupPath.empty()) {
    bool restored = completed;
    if (!completed) {
      int backup = ::open(f.backupPath.c_str(), O_RDONLY);
      int original = ::open(f.hostPath.c_str(), O_WRONLY);
      restored = backup >= 0 && original >= 0 && copyAll(backup, original) && ::fsync(original) == 0;
      if (backup >= 0) ::close(backup);
      if (original >= 0) ::close(original);
    }
    // A backup that could not be copied back stays, so nothing is lost.
    if (restored) ::unlink(f.backupPath.c_str());
    f.backupPath.clear();
  }
  return error;
}

}  // namespace machine
