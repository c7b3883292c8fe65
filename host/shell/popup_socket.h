#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {

// Where the running instances listen for pop-up requests: a directory of
// the user's own, mode 0700, in $XDG_RUNTIME_DIR or else under the
// system's temporary directory.  Made when missing; nothing when it exists
// but belongs to somebody else or others may enter it.
std::optional<std::string> popupDirectory(bool create);

// The socket of the instance with that process id.
std::string popupSocketPath(const std::string& directory, pid_t pid);

// The instances' sockets, the most recently started first.
std::vector<std::string> popupSockets(const std::string& directory);

// Placed: the instance will pop up.  Awake: it is in the foreground
// already (nothing will happen).  NoReply: it took the request but did not
// answer in time (stopped, or busy).  NoAnswer: nobody listens there.
enum class PopupAnswer { Placed, Awake, NoReply, NoAnswer, Refused };
// Asks the instance at path to pop up.
PopupAnswer requestPopup(const std::string& path);

}  // namespace shell
