#pragma once
#include <sys/types.h>

#include <string>

namespace shell {

// The instance's end of the pop-up socket: a Unix stream socket, mode
// 0600, in the user's private directory.  Only connections from
// allowedUid (the user's own, checked by the peer's credentials) are
// answered; others are closed unanswered.  Removed when this goes.
class PopupServer {
 public:
  PopupServer(const std::string& path, uid_t allowedUid);
  ~PopupServer();
  PopupServer(const PopupServer&) = delete;
  PopupServer& operator=(const PopupServer&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Serves the connections waiting; true when one asked for a pop-up.
  bool takeRequests();
  int refusedCount() const { return refused_; }

 private:
  std::string path_;
  uid_t allowedUid_;
  int fd_ = -1;
  int refused_ = 0;
};

}  // namespace shell
