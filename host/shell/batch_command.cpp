#include "host/shell/batch_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/shell/popup_socket.h"
#include "host/terminal/dos_paths_for_shell.h"
#include "pc/dos/dos_file_system.h"

namespace shell {

namespace {

constexpr char kScriptCopy[] = "vx-temp.sh";

void writeFile(const std::string& path, const std::string& text, mode_t mode) {
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  chmod(temporary.c_str(), mode);
  std::filesystem::rename(temporary, path);
}

}  // namespace

BatchCommand::BatchCommand() {
  std::optional<std::string> base = popupDirectory(true);
  std::error_code ignored;
  std::string pattern = (base ? *base : std::filesystem::temp_directory_path(ignored).string()) + "/bin-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a private directory for vx-temp");
  dir_ = pattern;
  std::string copy = host::terminal::quoteForShell(dir_ + "/" + kScriptCopy);
  std::string script =
      "#!/bin/sh\n"
      "# Runs the lines of the batch file Veldrix typed this command for, with sh.\n"
      "if [ ! -f " + copy + " ]; then echo \"" + kCommandName + ": no " + kBatchName + "\" >&2; exit 1; fi\n"
      "exec sh " + copy + " \"$@\"\n";
  writeFile(dir_ + "/" + kCommandName, script, 0700);
}

BatchCommand::~BatchCommand() { remove(); }

void BatchCommand::remove() {
  if (dir_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
  dir_.clear();
}

std::string BatchCommand::pathSetting(const char* path) const {
  return "PATH=" + dir_ + (path && *path ? ":" + std::string(path) : std::string(":/usr/bin:/bin"));
}

void BatchCommand::takeBatchFile(machine::DosFileSystem& fs, int fd) {
  std::string text;
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, size_t(n));
    at += n;
  }
  std::string script;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) script += host::terminal::shellLineFor(fs, line) + "\n";
  writeFile(dir_ + "/" + kScriptCopy, script, 0600);
}

}  // namespace shell
