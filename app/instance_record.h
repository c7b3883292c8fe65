#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace app {

// What a resident run leaves in the file system while it lives (its
// socket, its private bin folder, its swap files), written down in the
// user's private folder as "instance-<pid>", so that a later start can
// remove what a run killed outright (SIGKILL) left behind.  Gone with the
// run: the destructor, or remove() on a path that runs no destructors.
class InstanceRecord {
 public:
  InstanceRecord(const std::string& directory, pid_t pid);
  ~InstanceRecord() { remove(); }
  InstanceRecord(const InstanceRecord&) = delete;
  InstanceRecord& operator=(const InstanceRecord&) = delete;

  // Records one more path of the run's own.
  void add(const std::string& path);
  void remove();

  // Removes what the runs recorded in directory left, for every run of
  // this user whose process no longer runs, and their records.  Only
  // what a record names, and only while it is still this user's own.
  static void removeDeadInstances(const std::string& directory);

 private:
  void write() const;

  std::string path_;
  std::vector<std::string> paths_;
};

}  // namespace app
