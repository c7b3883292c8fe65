#include "app/start_environment.h"

#include <filesystem>
#include <sys/stat.h>

#include "pc/dos/dos_settings.h"

#include "charset/pc_glyphs.h"

#include "core/host_variables.h"
#include "pc/dos/dos_file_system.h"

namespace app {

namespace {

// A DOS path with its drive and backslashes holds at most this many
// characters (the 128-byte path buffer with its closing zero).
constexpr size_t kLongestDosPath = 127;
// The user's data folder is U: unless that letter is taken.
constexpr char kUserDataDrive = 'U';

}  // namespace

namespace {

// "/home/u/" as "/home/u", "/" as "".
std::string withoutFinalSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> userDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  if (xdgDataHome && xdgDataHome[0] == '/') return withoutFinalSlashes(xdgDataHome) + "/veldrix";
  if (home && home[0] == '/') return withoutFinalSlashes(home) + "/.local/share/veldrix";
  return std::nullopt;
}

namespace {

std::string withHomeAsTilde(const std::string& path, const char* home) {
  if (!home || home[0] != '/') return path;
  const std::string h = withoutFinalSlashes(home);
  if (h.empty()) return path;
  if (path == h) return "~";
  if (path.compare(0, h.size() + 1, h + "/") == 0) return "~" + path.substr(h.size());
  return path;
}

}  // namespace

std::string shownPath(const std::string& path, const char* home) {
  const std::string shown = withHomeAsTilde(path, home);
  // The screen shows PC characters: a UTF-8 name (/home/josé) as its letters.
  return charset::pcTextOfUtf8(shown).value_or(shown);
}

StartEnvironment startEnvironment(machine::DosFileSystem& fs, const std::string& file,
                                  const std::optional<std::string>& userData, const char* home) {
  StartEnvironment env;
  if (!file.empty()) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error).lexically_normal();
    const std::filesystem::path folder = absolute.parent_path();
    struct stat st {};
    if (error || absolute.filename().empty()) {
      env.refusal = file + ": names a folder, not a file";
    } else if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      env.refusal = file + ": no such folder " + folder.string();
    } else if (::stat(absolute.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      env.refusal = file + ": is a folder, not a file";
    } else if (auto dos = fs.reachFile(absolute.string()); !dos || dos->size() > kLongestDosPath) {
      env.refusal = file + ": DOS cannot name this file (its name holds a character DOS refuses)";
    } else {
      env.variables.push_back(std::string(core::host_variable::kStartFile) + "=" + *dos);
    }
    if (!env.refusal.empty()) return env;
  }
  if (userData) {
    // A drive of its own, made at the first save, on which the program's
    // data files keep their names' spelling.
    machine::DriveSetting own{kUserDataDrive, *userData};
    own.madeOnFirstWrite = true;
    own.namesAsTyped = true;
    if (std::optional<std::string> dos = fs.mapDrive(*userData, own)) {
      env.variables.push_back(std::string(core::host_variable::kUserData) + "=" + *dos);
      env.variables.push_back(std::string(core::host_variable::kUserDataText) + "=" + shownPath(*userData, home));
    }
  }
  return env;
}

}  // namespace app
