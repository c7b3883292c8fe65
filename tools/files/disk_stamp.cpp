#include "tools/files/disk_stamp.h"

#include "core/program.h"
#include "platform/files.h"

namespace files {

namespace {

constexpr uint8_t kFilesOnly = 0;

}  // namespace

void stampFile(core::Program& p, std::string_view path) {
  DiskStamp& s = p.data.get<DiskStamp>();
  platform::FoundEntry found;
  if (p.platform.files.findFirst(path, kFilesOnly, found) != 0) {
    s.name = "";
    return;
  }
  s.name = path;
  s.date = found.date;
  s.time = found.time;
  s.size = found.size;
}

bool changedSinceStamped(core::Program& p, std::string_view path) {
  const DiskStamp& s = p.data.get<DiskStamp>();
  if (s.name.empty() || !p.platform.files.sameFile(path, s.name.view())) return false;
  platform::FoundEntry found;
  // Gone from the disk counts as changed too.
  if (p.platform.files.findFirst(path, kFilesOnly, found) != 0) return true;
  return found.date != s.date || found.time != s.time || found.size != s.size;
}

bool unchangedSinceStamped(core::Program& p, std::string_view path) {
  const DiskStamp& s = p.data.get<DiskStamp>();
  return !s.name.empty() && p.platform.files.sameFile(path, s.name.view()) && !changedSinceStamped(p, path);
}

}  // namespace files
