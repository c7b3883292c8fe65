#include "app/popup_command.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/shell/popup_socket.h"

namespace app {

int requestPopUp(long pid) {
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
      case shell::PopupAnswer::Awake:
        std::fprintf(stderr, "veldrix: the resident Veldrix at %s is popped up already: nothing to do\n", s.c_str());
        return 1;
      case shell::PopupAnswer::NoReply:
        std::fprintf(stderr, "veldrix: the resident Veldrix at %s did not answer (stopped or busy)\n", s.c_str());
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
