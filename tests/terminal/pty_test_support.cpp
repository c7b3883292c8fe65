#include "pty_test_support.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace terminal_tests {

Pty::Pty() {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
}

Pty::~Pty() {
  close(master);
  close(slave);
}

bool Pty::readUntil(const std::string& needle, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output.find(needle) == std::string::npos) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, int(left.count())) <= 0) continue;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;
    output.append(buf, size_t(n));
  }
  return true;
}

void Pty::send(const std::string& bytes) { (void)!write(master, bytes.data(), bytes.size()); }

bool Pty::echoAndLineEditingOn() const {
  termios t{};
  tcgetattr(slave, &t);
  return (t.c_lflag & ECHO) && (t.c_lflag & ICANON) && (t.c_lflag & ISIG);
}

ChildResult runChild(Pty& pty, const std::function<int()>& body, const std::function<void()>& parent) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) _exit(body());
  if (parent) parent();
  int status = 0;
  for (;;) {
    pty.readUntil("\x01never\x01", 20);
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
  }
  pty.readUntil("\x01never\x01", 20);
  ChildResult result;
  result.exited = WIFEXITED(status);
  if (result.exited) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace terminal_tests
