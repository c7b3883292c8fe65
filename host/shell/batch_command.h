#pragma once
#include <string>

namespace machine {
class DosFileSystem;
}

namespace shell {

// The `vx-temp` command the program types to run "vx-temp.bat": a script
// in a private directory (mode 0700, removed at the end) put first on the
// shell's PATH.  It runs with sh the lines of the batch file in DOS's
// current directory (the shell's own directory may be another one), as
// the program wrote them: the copy is taken once, from the very file DOS
// wrote, as it is closed (never from the name read again later, which
// another user may have replaced in a shared folder).  A line that is the
// DOS path of a file becomes its host path (a .BAT file run with sh), the
// rest stay as written.
class BatchCommand {
 public:
  static constexpr const char* kBatchName = "vx-temp.bat";
  static constexpr const char* kCommandName = "vx-temp";

  BatchCommand();
  ~BatchCommand();
  BatchCommand(const BatchCommand&) = delete;
  BatchCommand& operator=(const BatchCommand&) = delete;

  const std::string& directory() const { return dir_; }
  // Removes the private directory now (a process about to end by a signal
  // runs no destructors); the destructor does it otherwise.
  void remove();
  // PATH=<private dir>:<the PATH given>, for the shell's environment.
  std::string pathSetting(const char* path) const;
  // Takes the batch file DOS has just written, open on fd, as the script
  // vx-temp runs.
  void takeBatchFile(machine::DosFileSystem& fs, int fd);

 private:
  std::string dir_;
};

}  // namespace shell
