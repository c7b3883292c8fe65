#include "host/shell/popup_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace shell {

namespace {

constexpr char kPrefix[] = "popup-";
constexpr char kSuffix[] = ".sock";
constexpr int kAnswerTimeoutMs = 2000;

bool privateDirectory(const std::string& path) {
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

}  // namespace

std::optional<std::string> popupDirectory(bool create) {
  std::string dir;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && privateDirectory(runtime)) {
    dir = std::string(runtime) + "/veldrix";
  } else {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    // A relative TMPDIR would put the socket in whatever folder the run
    // started in.
    if (error || !temporary.is_absolute()) return std::nullopt;
    dir = (temporary / ("veldrix-" + std::to_string(getuid()))).string();
  }
  if (create && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!privateDirectory(dir)) return std::nullopt;
  return dir;
}

std::string popupSocketPath(const std::string& directory, pid_t pid) {
  return directory + "/" + kPrefix + std::to_string(pid) + kSuffix;
}

std::vector<std::string> popupSockets(const std::string& directory) {
  struct Found {
    std::string path;
    timespec made;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || name.size() <= sizeof kSuffix ||
        name.compare(name.size() - (sizeof kSuffix - 1), std::string::npos, kSuffix) != 0)
      continue;
    struct stat st{};
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    found.push_back({entry.path().string(), st.st_mtim});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.made.tv_sec != b.made.tv_sec) return a.made.tv_sec > b.made.tv_sec;
    return a.made.tv_nsec > b.made.tv_nsec;
  });
  std::vector<std::string> out;
  for (Found& f : found) out.push_back(std::move(f.path));
  return out;
}

PopupAnswer requestPopup(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return PopupAnswer::NoAnswer;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return PopupAnswer::NoAnswer;
  PopupAnswer answer = PopupAnswer::NoAnswer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    const char request[] = "popup\n";
    if (send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == ssize_t(sizeof request - 1)) {
      pollfd p{fd, POLLIN, 0};
      char reply[16] = {};
      answer = PopupAnswer::NoReply;
      if (poll(&p, 1, kAnswerTimeoutMs) > 0) {
        ssize_t n = read(fd, reply, sizeof reply - 1);
        answer = n > 0 && std::strncmp(reply, "ok", 2) == 0      ? PopupAnswer::Placed
                 : n > 0 && std::strncmp(reply, "awake", 5) == 0 ? PopupAnswer::Awake
                                                                 : PopupAnswer::Refused;
      }
    }
  } else if (errno == EACCES || errno == EPERM) {
    answer = PopupAnswer::Refused;
  }
  close(fd);
  return answer;
}

}  // namespace shell
