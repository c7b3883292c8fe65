#include "files/disk_stamp.h"

#include "core/load_state.h"
#include "core/program.h"
#include "platform/files.h"

namespace files {

namespace {

constexpr uint8_t kFilesOnly = 0;

}  // namespace

void stampFile(core::Program& p, std::string_view path) {
  core::LoadState& s = core::loadState(p);
  platform::FoundEntry found;
  if (p.platform.files.findFirst(path, kFilesOnly, found) != 0) {
    s.stampedName = "";
    return;
  }
  s.stampedName = path;
  s.stampDate = found.date;
  s.stampTime = found.time;
  s.stampSize = found.size;
}

bool changedSinceStamped(core::Program& p, std::string_view path) {
  const core::LoadState& s = core::loadState(p);
  if (s.stampedName.empty() || !p.platform.files.sameFile(path, s.stampedName.view())) return false;
  platform::FoundEntry found;
  // Gone from the disk counts as changed too.
  if (p.platform.files.findFirst(path, kFilesOnly, found) != 0) return true;
  return found.date != s.stampDate || found.time != s.stampTime || found.size != s.stampSize;
}

}  // namespace files
