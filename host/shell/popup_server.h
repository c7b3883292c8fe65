#pragma once
#include <sys/types.h>

#include <deque>
#include <string>

namespace shell {

// The instance's end of the pop-up socket: a Unix stream socket, mode
// 0600, in the user's private directory.  Only connections from
// allowedUid (the user's own, checked by the peer's credentials) are
// answered; others are closed unanswered.  Removed when this goes.
//
// Nothing here waits on a client: connections are taken as they come and
// read when their request is there, from the host's one poll (fd() and
// clientFds()).  A client that hangs up first is simply closed.
class PopupServer {
 public:
  static constexpr size_t kMostClients = 16;

  PopupServer(const std::string& path, uid_t allowedUid);
  ~PopupServer();
  PopupServer(const PopupServer&) = delete;
  PopupServer& operator=(const PopupServer&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // The connections whose request has not come yet.
  const std::deque<int>& clientFds() const { return clients_; }
  // Takes new connections and the requests that have come; true when one
  // asked for a pop-up.  Each is answered "ok" when it can be placed, else
  // "awake" (the program is in the foreground: nothing to do).
  bool takeRequests(bool placeable);
  int refusedCount() const { return refused_; }

 private:
  void acceptWaiting();
  // Reads the client's request, if it has come; false while it has not.
  bool served(int client, bool placeable, bool& asked);

  std::string path_;
  uid_t allowedUid_;
  int fd_ = -1;
  int refused_ = 0;
  std::deque<int> clients_;
};

}  // namespace shell
