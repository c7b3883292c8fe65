#include "app/popup_command.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/shell/popup_socket.h"

namespace app {

namespace {
constexpr std::string_view kOption = "--popup";
}  // namespace

std::optional<long> popupArgument(std::string_view a) {
  if (a == kOption) return 0;
  if (a.substr(0, kOption.size() + 1) != "--popup=") return std::nullopt;
  std::string_view digits = a.substr(kOption.size() + 1);
  if (digits.empty() || digits.size() > 9) return -1;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 ? pid : -1;
}

int requestPopUp(long pid) {
  if (pid < 0) {
    std::fprintf(stderr, "veldrix: --popup=PID wants the process id of a resident Veldrix\n");
    return 1;
  }
  std::optional<std::string> dir = shell::popupDirectory(false);
  std::vector<std::string> sockets;
  if (dir) {
    if (pid > 0) sockets.push_back(shell::popupSocketPath(*dir, pid_t(pid)));
    else sockets = shell::popupSockets(*dir);
  }
  for (const std::string& s : sockets) {
    switch (shell::requestPopup(s)) {
      case shell::PopupAnswer::Placed:
        return 0;
      case shell::PopupAnswer::Refused:
        std::fprintf(stderr, "veldrix: the resident Veldrix at %s refused the request\n", s.c_str());
        return 1;
      case shell::PopupAnswer::NoAnswer:
        break;  // an instance that has gone: the next one
    }
  }
  if (pid > 0)
    std::fprintf(stderr, "veldrix: no resident Veldrix with process id %ld is running\n", pid);
  else
    std::fprintf(stderr, "veldrix: no resident Veldrix is running\n");
  return 1;
}

}  // namespace app
