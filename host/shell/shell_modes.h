#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/xterm_keys.h"

struct VTerm;

namespace shell {

// What the shell's program has asked of its terminal that belongs to the
// real terminal: the keys' modes, the mouse and focus reports, bracketed
// paste, the cursor's shape and blinking, the window title.
struct ShellModes {
  host::terminal::KeyModes keys;
  int mouseTracking = 0;  // the DECSET number of the mouse mode on (9, 1000-1003), 0 none
  bool mouseUtf8 = false, mouseSgr = false, mouseUrxvt = false;
  bool focusEvents = false;
  bool bracketedPaste = false;
  std::optional<bool> cursorBlink;  // as the terminal has it until set
  int cursorStyle = 0;              // DECSCUSR; 0 the terminal's own
  std::optional<std::string> title;
  friend bool operator==(const ShellModes&, const ShellModes&) = default;
};

// The bytes that take a real terminal from the modes `from` to `to`.  A
// title going back to none is the terminal's own: the caller keeps it on
// the terminal's title stack.
std::string modeChanges(const ShellModes& from, const ShellModes& to);

// Follows the modes in the shell's output, whatever the reads cut through.
// libvterm's parser, on a terminal of its own, sees every sequence; the
// emulator's state keeps these modes to itself.
class ModeWatcher {
 public:
  ModeWatcher();
  ~ModeWatcher();
  ModeWatcher(const ModeWatcher&) = delete;
  ModeWatcher& operator=(const ModeWatcher&) = delete;

  void write(std::string_view shellOutput);
  const ShellModes& modes() const { return modes_; }

 private:
  friend struct ModeWatcherCallbacks;
  VTerm* vt_;
  ShellModes modes_;
};

}  // namespace shell
