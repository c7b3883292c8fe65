#include "host/shell/popup_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace shell {

namespace {
constexpr int kRequestTimeoutMs = 200;
constexpr int kBacklog = 8;
}  // namespace

PopupServer::PopupServer(const std::string& path, uid_t allowedUid) : path_(path), allowedUid_(allowedUid) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) throw std::runtime_error("pop-up socket path too long: " + path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  unlink(path.c_str());  // a socket left by an instance of ours that died
  // Made 0600 from the start, not changed afterwards.
  mode_t before = umask(0177);
  int bound = bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  umask(before);
  if (bound != 0 || listen(fd_, kBacklog) != 0) {
    int e = errno;
    close(fd_);
    throw std::system_error(e, std::generic_category(), "pop-up socket " + path);
  }
}

PopupServer::~PopupServer() {
  if (fd_ >= 0) close(fd_);
  unlink(path_.c_str());
}

bool PopupServer::takeRequests() {
  bool asked = false;
  for (;;) {
    int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) {
      if (errno == EINTR) continue;
      return asked;
    }
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != allowedUid_) {
      ++refused_;
      close(c);
      continue;
    }
    pollfd p{c, POLLIN, 0};
    char request[16] = {};
    if (poll(&p, 1, kRequestTimeoutMs) > 0 && read(c, request, sizeof request - 1) > 0 &&
        std::strncmp(request, "popup", 5) == 0) {
      asked = true;
      const char ok[] = "ok\n";
      ssize_t ignored = write(c, ok, sizeof ok - 1);
      (void)ignored;
    }
    close(c);
  }
}

}  // namespace shell
