#pragma once
#include <optional>
#include <string>
#include <vector>

namespace machine { class DosFileSystem; }

namespace app {

// The user's own data folder on the host: $XDG_DATA_HOME/veldrix when that
// is an absolute path, else ~/.local/share/veldrix; nothing without a home.
std::optional<std::string> userDataFolder(const char* xdgDataHome, const char* home);
// A host path as the user reads it on the PC's screen: the home folder as
// "~", a UTF-8 name the PC set can show as PC characters.
std::string shownPath(const std::string& path, const char* home);

// The DOS environment the program starts with, or the one-line reason
// the FILE cannot be used.
struct StartEnvironment {
  std::vector<std::string> variables;
  std::string refusal;
};

// FILE (a host path, relative to the working directory; "" for none)
// through the drive that maps its folder, or a drive letter of its own;
// the user's data folder as a drive of its own (U: unless taken), on
// which it is made at the first save.
StartEnvironment startEnvironment(machine::DosFileSystem& fs, const std::string& file,
                                  const std::optional<std::string>& userData, const char* home);

}  // namespace app
