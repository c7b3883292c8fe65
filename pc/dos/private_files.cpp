/*
 * Recognises private files by name and remembers, for each path written, the device, the inode and
 * an open descriptor of the file. A completed write makes the record; later checks before
 * replacing or reading compare the file found against it. A path without a record passes the
 * comparison, so before the first write only the file's own properties count.
 */
#include "pc/dos/private_files.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>

namespace machine {

namespace {

std::string_view baseName(std::string_view path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool PrivateFiles::isBatchFileName(std::string_view hostPath) {
  // The sizes are compared first because a string_view need not end in a zero byte.
  std::string_view name = baseName(hostPath);
  constexpr std::string_view kBatch = "vx-temp.bat";
  return name.size() == kBatch.size() && strncasecmp(name.data(), kBatch.data(), kBatch.size()) == 0;
}

bool PrivateFiles::isPrivateName(std::string_view hostPath) {
  if (isBatchFileName(hostPath)) return true;
  std::string_view name = baseName(hostPath);
  // "SR07" and "sr07" match; "SR7" and "SR07.TMP" do not.
  return name.size() == 4 && (name[0] == 'S' || name[0] == 's') && (name[1] == 'R' || name[1] == 'r') &&
         std::isdigit(static_cast<unsigned char>(name[2])) && std::isdigit(static_cast<unsigned char>(name[3]));
}

bool PrivateFiles::mayReplace(const std::string& hostPath) const {
  struct stat st {};
  // lstat describes a symbolic link itself, so a link fails the regular-file test. A missing file
  // also gives false.
  if (::lstat(hostPath.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) return false;
  auto known = written_.find(hostPath);
  return known == written_.end() || (known->second.device == st.st_dev && known->second.inode == st.st_ino);
}

bool PrivateFiles::mayRead(const std::string& hostPath, int fd) const {
  auto known = written_.find(hostPath);
  if (known == written_.end()) return true;
  struct stat st {};
  // Asking the descriptor rather than the path judges the file really opened, even if the name has
  // changed hands since.
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && known->second.device == st.st_dev &&
         known->second.inode == st.st_ino;
}

PrivateFiles::~PrivateFiles() {
  for (auto& [path, identity] : written_)
    if (identity.held >= 0) ::close(identity.held);
}

int PrivateFiles::heldFile(const std::string& hostPath) const {
  auto known = written_.find(hostPath);
  return known == written_.end() ? -1 : known->second.held;
}

// The duplicate lets the caller close fd on its own. If duplicating fails, held is -1, which
// heldFile returns and the destructor skips.
void PrivateFiles::written(const std::string& hostPath, int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  auto known = written_.find(hostPath);
  if (known != written_.end() && known->second.held >= 0) ::close(known->second.held);
  // Held, so that what it holds is still there when its name is not.
  written_[hostPath] = Identity{st.st_dev, st.st_ino, ::fcntl(fd, F_DUPFD_CLOEXEC, 3)};
  if (onWritten_) onWritten_(hostPath, fd);
}

}  // namespace machine
