/*
 * Turns a directory on disk into sorted lines of the text buffer. The current directory is read
 * from the system as a path with a final backslash, so that readDirectory can append the search
 * pattern directly. Each entry found is filtered, laid out as a line and appended, and the sort
 * follows once the search has ended.
 */
#include "tools/filemanager/directory_reading.h"

#include <string>

#include "core/program.h"
#include "tools/filemanager/entry_line.h"
#include "tools/filemanager/file_manager.h"
#include "tools/filemanager/line_sort.h"
#include "platform/files.h"

namespace filemanager {

namespace {
constexpr int kMaxEntries = core::TextBuffer::maxLines;
}  // namespace

std::optional<std::string> systemDirectoryOf(core::Program& p, uint8_t drive) {
  std::string dir;
  if (p.platform.files.currentDirectory(drive, dir) != 0) return std::nullopt;
  // Drive 2 with "WORK" gives "C:\WORK\"; an empty directory is the root and gives "C:\".
  std::string path = std::string(1, char('A' + drive)) + ":\\";
  if (!dir.empty()) path += dir + "\\";
  return path;
}

std::optional<std::string> systemDirectory(core::Program& p) {
  return systemDirectoryOf(p, p.platform.files.currentDrive());
}

void readDirectory(core::Program& p) {
  core::TextBuffer& t = p.text;
  const std::string pattern = fileManagerState(p).currentDirectory.str() + "*.*";
  platform::FoundEntry found;
  for (uint16_t error = p.platform.files.findFirst(pattern, attr::kEverything, found); error == 0;
       error = p.platform.files.findNext(found)) {
    DirectoryEntry e{found.name, found.attributes, found.size, found.date, found.time};
    // Skipped before the limit is tested, so entries that are not listed never bring on the limit
    // line.
    if (!isListed(e)) continue;
    // One entry too many: the 500th line gives way to the limit line.
    if (t.lineCount == kMaxEntries) {
      t.setLine(kMaxEntries, limitLine());
      t.recomputeUsedLength(kMaxEntries);
      break;
    }
    ++t.lineCount;
    t.setLine(t.lineCount, entryLine(e));
    t.recomputeUsedLength(t.lineCount);
  }
  sortLines(p, 1);
}

}  // namespace filemanager
