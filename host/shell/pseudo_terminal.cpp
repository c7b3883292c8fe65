#include "host/shell/pseudo_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

constexpr int kChildFailed = 127;

winsize sizeOf(int rows, int columns) {
  winsize ws{};
  ws.ws_row = uint16_t(rows);
  ws.ws_col = uint16_t(columns);
  return ws;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execShell(const ShellCommand& c, char* const* argv) {
  // The parent's signal set-up is not the shell's.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  termios t;
  if (c.utf8 && tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag |= IUTF8;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  if (!c.directory.empty() && chdir(c.directory.c_str()) != 0) _exit(kChildFailed);
  execvp(argv[0], argv);
  _exit(kChildFailed);
}

}  // namespace

bool localeIsUtf8() {
  // Asked of a locale object of its own: the process's stays as it is.
  locale_t l = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  bool utf8 = std::strcmp(nl_langinfo_l(CODESET, l), "UTF-8") == 0;
  freelocale(l);
  return utf8;
}

ShellCommand ShellCommand::usersShell() {
  ShellCommand c;
  const char* s = std::getenv("SHELL");
  c.program = s && *s ? s : "/bin/sh";
  std::error_code ignored;
  c.directory = std::filesystem::current_path(ignored).string();
  return c;
}

PseudoTerminal::PseudoTerminal(const ShellCommand& command) {
  // Everything the child needs is built before the fork.
  std::vector<std::string> args{command.program};
  args.insert(args.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = command.environment;

  winsize ws = sizeOf(command.rows, command.columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (pid_ == 0) {
    for (std::string& e : env) putenv(e.data());
    execShell(command, argv.data());
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  if (!status_) {
    hangUp();
    // A shell that ignores the hang-up is not left behind.
    for (int i = 0; i < 50 && !exitStatus(); ++i) usleep(10000);
    if (!status_) {
      kill(pid_, SIGKILL);
      int st = 0;
      waitpid(pid_, &st, 0);
    }
  }
  if (master_ >= 0) close(master_);
}

std::string PseudoTerminal::read() {
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, size_t(n));
      if (out.size() >= kLongestRead) break;  // let the rest wait for the next turn
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EIO: every slave descriptor is closed (the shell and its children
    // have gone).
    if (n == 0 || (n < 0 && errno != EAGAIN)) ended_ = true;
    break;
  }
  return out;
}

void PseudoTerminal::write(std::string_view bytes) {
  unwritten_.append(bytes);
  flush();
}

bool PseudoTerminal::flush() {
  while (!unwritten_.empty()) {
    ssize_t n = ::write(master_, unwritten_.data(), unwritten_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0 && errno != EAGAIN) unwritten_.clear();  // nobody reads any more
      break;
    }
    unwritten_.erase(0, size_t(n));
  }
  return unwritten_.empty();
}

void PseudoTerminal::resize(int rows, int columns) {
  winsize ws = sizeOf(rows, columns);
  ioctl(master_, TIOCSWINSZ, &ws);
}

void PseudoTerminal::hangUp() {
  if (status_) return;
  pid_t group = tcgetpgrp(master_);
  if (group > 0) kill(-group, SIGHUP);
  kill(-pid_, SIGHUP);
  kill(pid_, SIGCONT);
}

std::optional<int> PseudoTerminal::exitStatus() {
  if (status_) return status_;
  int st = 0;
  pid_t r = waitpid(pid_, &st, WNOHANG);
  if (r == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return status_;
}

std::optional<int> PseudoTerminal::exitStatusWithin(int ms) {
  constexpr int kStepMs = 5;
  for (int waited = 0; !exitStatus() && waited < ms; waited += kStepMs) usleep(kStepMs * 1000);
  return status_;
}

}  // namespace shell
