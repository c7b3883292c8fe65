#include "host/shell/popup_server.h"

#include <fcntl.h>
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
  for (int c : clients_) close(c);
  if (fd_ >= 0) close(fd_);
  unlink(path_.c_str());
}

void PopupServer::acceptWaiting() {
  for (;;) {
    int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) {
      if (errno == EINTR) continue;
      return;
    }
    ucred peer{};
    socklen_t len = sizeof peer;
    if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != allowedUid_) {
      ++refused_;
      close(c);
      continue;
    }
    // A flood of silent clients: the oldest give way.
    if (clients_.size() >= kMostClients) {
      close(clients_.front());
      clients_.pop_front();
    }
    clients_.push_back(c);
  }
}

bool PopupServer::served(int client, bool placeable, bool& asked) {
  char request[16] = {};
  ssize_t n = recv(client, request, sizeof request - 1, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
  if (n > 0 && std::strncmp(request, "popup", 5) == 0) {
    asked = asked || placeable;
    const char* answer = placeable ? "ok\n" : "awake\n";
    // A client that has gone gets nothing: no signal, no wait.
    ssize_t ignored = send(client, answer, std::strlen(answer), MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
  }
  return true;
}

bool PopupServer::takeRequests(bool placeable) {
  acceptWaiting();
  bool asked = false;
  for (auto c = clients_.begin(); c != clients_.end();) {
    if (served(*c, placeable, asked)) {
      close(*c);
      c = clients_.erase(c);
    } else {
      ++c;
    }
  }
  return asked;
}

}  // namespace shell
