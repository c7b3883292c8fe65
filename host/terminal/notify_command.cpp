#include "host/terminal/notify_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host::terminal {

namespace {

// The signals the hosts catch or block: the program gets them as any
// program started from a shell would.
constexpr int kSignalsToReset[] = {SIGCHLD, SIGWINCH, SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTSTP, SIGCONT};

}  // namespace

NotifyCommand::~NotifyCommand() { reap(); }

bool NotifyCommand::start(std::string_view title, std::string_view text) {
  if (words_.empty()) return false;
  reap();
  std::vector<std::string> args = words_;
  args.emplace_back(title);
  args.emplace_back(text);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The resident host blocks the signals it serves; a program started
  // from it must not inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  for (int s : kSignalsToReset) sigaddset(&reset, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &reset);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  running_.push_back(pid);
  return true;
}

void NotifyCommand::reap() {
  std::vector<pid_t> still;
  for (pid_t pid : running_) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0) {
      still.push_back(pid);
    } else if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      failed_ = true;
    }
  }
  running_.swap(still);
}

bool NotifyCommand::takeFailure() {
  reap();
  const bool failed = failed_;
  failed_ = false;
  return failed;
}

}  // namespace host::terminal
