#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The user's locale reads and writes UTF-8 (LC_ALL, LC_CTYPE, LANG).
bool localeIsUtf8();

// How the shell is started in its pseudo-terminal.
struct ShellCommand {
  std::string program;                  // $SHELL, else /bin/sh
  std::vector<std::string> arguments;   // after argv[0]
  std::string directory;                // empty: the current one
  std::vector<std::string> environment; // NAME=value set or replaced in the child
  int rows = 25, columns = 80;
  // The line discipline erases whole UTF-8 characters (IUTF8).
  bool utf8 = localeIsUtf8();

  // The user's shell in the current directory.
  static ShellCommand usersShell();
};

// A child process on the slave side of a pseudo-terminal of its own (its
// session leader, the pty its controlling terminal); the master side
// stays here, non-blocking.
class PseudoTerminal {
 public:
  explicit PseudoTerminal(const ShellCommand& command);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int fd() const { return master_; }
  pid_t pid() const { return pid_; }

  // What the shell wrote so far (empty when nothing waits), up to
  // kLongestRead at a time.  Sets ended() when the slave side is closed
  // for good.
  static constexpr size_t kLongestRead = size_t(1) << 20;
  std::string read();
  // Queues bytes for the shell and writes what the pty takes now.
  void write(std::string_view bytes);
  // Writes what is still queued; true when nothing is left.
  bool flush();
  bool writePending() const { return !unwritten_.empty(); }
  void resize(int rows, int columns);
  // Hangs the terminal up: SIGHUP to the shell's process group.
  void hangUp();

  // Reaps the child when it has ended; its status from then on.
  std::optional<int> exitStatus();
  // The same, giving a child that has closed the pty up to ms to be reaped.
  std::optional<int> exitStatusWithin(int ms);
  bool ended() const { return ended_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::optional<int> status_;
  std::string unwritten_;
};

}  // namespace shell
