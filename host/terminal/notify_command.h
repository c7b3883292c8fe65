#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace host::terminal {

// The notify program of VELDRIX_NOTIFY=command:...: started directly
// (never through a shell, so no text of a notice can become a command),
// with its words, then the title and the text, as its arguments; its
// input, output and errors on /dev/null, so that it never touches the
// terminal the editor draws on.  Nobody waits for it: it is collected
// once it has ended, and a failure is remembered until asked for.
class NotifyCommand {
 public:
  explicit NotifyCommand(std::vector<std::string> words) : words_(std::move(words)) {}
  // Collects what has ended; one still running is left to itself.
  ~NotifyCommand();
  NotifyCommand(const NotifyCommand&) = delete;
  NotifyCommand& operator=(const NotifyCommand&) = delete;

  // False when the program could not be started (missing, not executable).
  bool start(std::string_view title, std::string_view text);
  // Collects the programs that have ended, without waiting.
  void reap();
  // Whether a program started here ended with a failure (an exit status
  // other than 0, or a signal) since the last call; reaps first.
  bool takeFailure();
  size_t running() const { return running_.size(); }

 private:
  std::vector<std::string> words_;
  std::vector<pid_t> running_;
  bool failed_ = false;
};

}  // namespace host::terminal
