#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace machine {

// Files that hold what is the user's alone and may lie in a folder other
// users can write: the batch file "vx-temp.bat" and the swap files SRnn.
// DOS never writes one through a symbolic link or into a file of another
// owner, and once this run has written one, it writes and reads only that
// very file again (the same device and inode): a name replaced in between
// is refused (DOS error 5).
class PrivateFiles {
 public:
  static bool isPrivateName(std::string_view hostPath);
  static bool isBatchFileName(std::string_view hostPath);

  // Whether an existing host file may be replaced: a regular file of this
  // user's with one name, and the one this run wrote if it wrote one.
  bool mayReplace(const std::string& hostPath) const;
  // Whether an open file (fd) is the one this run wrote under that name,
  // or a name this run has not written.
  bool mayRead(const std::string& hostPath, int fd) const;
  PrivateFiles() = default;
  ~PrivateFiles();
  PrivateFiles(const PrivateFiles&) = delete;
  PrivateFiles& operator=(const PrivateFiles&) = delete;
  // The files held go with the record.
  PrivateFiles(PrivateFiles&& other) noexcept
      : written_(std::exchange(other.written_, {})), onWritten_(std::move(other.onWritten_)) {}
  PrivateFiles& operator=(PrivateFiles&&) = delete;

  // A completed write of the file open on fd, before it takes its name.
  void written(const std::string& hostPath, int fd);
  // The last file this run wrote under that name, still open (even if the
  // name was removed since), or -1.
  int heldFile(const std::string& hostPath) const;

  // Told of every completed write, with the file still open: what the
  // program wrote, read from the file itself.
  void onWritten(std::function<void(const std::string& hostPath, int fd)> f) { onWritten_ = std::move(f); }

 private:
  struct Identity {
    dev_t device;
    ino_t inode;
    int held;
  };
  std::map<std::string, Identity> written_;
  std::function<void(const std::string&, int)> onWritten_;
};

}  // namespace machine
