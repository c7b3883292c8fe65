#include "tools/files/disk_stamp.h"

#include "core/program.h"
#include "platform/files.h"

namespace files {

namespace {

constexpr uint8_t kFilesOnly = 0;

// Whether the file at path (the stamped one) stands as stamped; gone from
// the disk counts as changed too.
bool standsAsStamped(core::Program& p, const DiskStamp& s, std::string_view path) {
  platform::FoundEntry found;
  if (p.platform.files.findFirst(path, kFilesOnly, found) != 0) return false;
  return found.date == s.date && found.time == s.time && found.size == s.size;
}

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
  return !s.name.empty() && p.platform.files.sameFile(path, s.name.view()) && !standsAsStamped(p, s, path);
}

bool unchangedSinceStamped(core::Program& p, std::string_view path) {
  const DiskStamp& s = p.data.get<DiskStamp>();
  // The stamped name itself needs no lookup to be the same file: the
  // search finds whether it is still there.
  return !s.name.empty() && (path == s.name.view() || p.platform.files.sameFile(path, s.name.view())) &&
         standsAsStamped(p, s, path);
}

}  // namespace files
