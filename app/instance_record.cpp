#include "app/instance_record.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

namespace {

constexpr char kPrefix[] = "instance-";

bool running(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// A recorded path, removed only while it is still this user's own and no
// link (a name reused since by anything else stays).
void removeOwn(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || st.st_uid != geteuid() || S_ISLNK(st.st_mode)) return;
  std::error_code ignored;
  if (S_ISDIR(st.st_mode)) std::filesystem::remove_all(path, ignored);
  else if (S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode)) std::filesystem::remove(path, ignored);
}

}  // namespace

InstanceRecord::InstanceRecord(const std::string& directory, pid_t pid)
    : path_(directory + "/" + kPrefix + std::to_string(pid)) {
  write();
}

void InstanceRecord::add(const std::string& path) {
  paths_.push_back(path);
  write();
}

void InstanceRecord::write() const {
  if (path_.empty()) return;
  std::string temporary = path_ + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& p : paths_) out << p << '\n';
  }
  std::error_code ignored;
  std::filesystem::rename(temporary, path_, ignored);
}

void InstanceRecord::remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  path_.clear();
}

void InstanceRecord::removeDeadInstances(const std::string& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + sizeof kPrefix - 1, &end, 10);
    if (!end || *end != '\0' || running(pid_t(pid))) continue;
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line.front() == '/') removeOwn(line);
    std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace app
