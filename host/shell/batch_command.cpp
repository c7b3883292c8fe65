#include "host/shell/batch_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "host/shell/popup_socket.h"
#include "platform/machine/dos_file_system.h"

namespace shell {

namespace {

constexpr char kEndOfFile = 0x1A;  // ^Z, the old end of a text file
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

std::string quoteForShell(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += "'";
  return out;
}

BatchCommand::BatchCommand() {
  std::optional<std::string> base = popupDirectory(true);
  std::error_code ignored;
  std::string pattern = (base ? *base : std::filesystem::temp_directory_path(ignored).string()) + "/bin-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a private directory for vx-temp");
  dir_ = pattern;
  std::string copy = quoteForShell(dir_ + "/" + kScriptCopy);
  std::string script =
      "#!/bin/sh\n"
      "# Runs the lines of the batch file Veldrix typed this command for, with sh.\n"
      "if [ ! -f " + copy + " ]; then echo \"" + kCommandName + ": no " + kBatchName + "\" >&2; exit 1; fi\n"
      "exec sh " + copy + " \"$@\"\n";
  writeFile(dir_ + "/" + kCommandName, script, 0700);
}

BatchCommand::~BatchCommand() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string BatchCommand::pathSetting(const char* path) const {
  return "PATH=" + dir_ + (path && *path ? ":" + std::string(path) : std::string(":/usr/bin:/bin"));
}

void BatchCommand::noteBatchFile(machine::DosFileSystem& fs) {
  machine::ResolvedPath r = fs.resolve(kBatchName);
  std::string copy = dir_ + "/" + kScriptCopy;
  if (r.error != 0 || !r.exists || r.directory) {
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return;
  }
  std::ifstream in(r.hostPath, std::ios::binary);
  std::string script, line;
  while (std::getline(in, line)) script += shellLineFor(fs, line) + "\n";
  writeFile(copy, script, 0600);
}

std::string shellLineFor(machine::DosFileSystem& fs, std::string_view line) {
  std::string text;
  for (char c : line)
    if (c != '\r' && c != kEndOfFile) text.push_back(c);
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return text;
  std::string word = text.substr(first, last - first + 1);
  bool dosPath = word.size() > 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
                 word[2] == '\\' && word.find(' ') == std::string::npos;
  if (!dosPath) return text;
  std::optional<std::string> host = shellWordForDosPath(fs, word);
  if (!host) return text;
  // A DOS batch file runs its lines with sh, as vx-temp does.
  std::string extension = word.size() > 4 ? word.substr(word.size() - 4) : "";
  for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".BAT" ? "sh " + *host : *host;
}

std::optional<std::string> shellWordForDosPath(machine::DosFileSystem& fs, std::string_view dosPath) {
  machine::ResolvedPath r = fs.resolve(dosPath);
  if (r.error != 0 || !r.exists || r.directory) return std::nullopt;
  return quoteForShell(r.hostPath);
}

}  // namespace shell
