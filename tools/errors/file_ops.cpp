/*
 * Passes file work on to the platform and keeps track of the open handles in a table that lives in
 * the data segment. The calls that open or create a file go through opened(), which notes the path
 * for the error report before it tries and records the handle once the platform gives 0. closeFile
 * takes the handle out again, and closeAllFiles empties the table through it. Reading, writing and
 * seeking pass straight through and leave the table alone.
 */
#include "tools/errors/file_ops.h"

#include "core/program.h"
#include "tools/errors/error_report.h"
#include "platform/files.h"

namespace errors {

namespace {

OpenFileTable& table(core::Program& p) { return p.data.get<OpenFileTable>(); }

void remember(core::Program& p, uint16_t handle) {
  OpenFileTable& t = table(p);
  if (t.count < OpenFileTable::kHandles) t.handles[t.count++] = handle;
}

void forget(core::Program& p, uint16_t handle) {
  OpenFileTable& t = table(p);
  // Once its file is closed the addition is complete, and a later closeAllFiles must no longer cut
  // that file back.
  if (t.adding && t.addedTo == handle) t.adding = false;
  for (int i = 0; i < t.count; ++i)
    if (t.handles[i] == handle) {
      // The last handle fills the gap, so the table stays dense but not in order of opening: 5, 6,
      // 7 without 5 becomes 7, 6.
      t.handles[i] = t.handles[--t.count];
      return;
    }
}

// A failure names the path that was tried last ("Path not found: ..."),
// not one from an earlier command.
void noteAttempt(core::Program& p, std::string_view path) {
  ErrorReportState& report = errorReportState(p);
  const size_t cut = path.find_last_of("\\:");
  // The separator stays with the directory: "C:\WORK\A.TXT" gives "C:\WORK\" and "A.TXT", and
  // "A:B" gives "A:" and "B".
  report.lookupDir = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
  report.lookupName = cut == std::string_view::npos ? path : path.substr(cut + 1);
}

template <class Open>
uint16_t opened(core::Program& p, std::string_view path, uint16_t& handle, Open open) {
  noteAttempt(p, path);
  uint16_t error = open();
  if (error == 0) remember(p, handle);
  return error;
}

}  // namespace

uint16_t openForReading(core::Program& p, std::string_view path, uint16_t& handle) {
  return opened(p, path, handle, [&] { return p.platform.files.openForReading(path, handle); });
}

uint16_t createFile(core::Program& p, std::string_view path, uint16_t& handle) {
  return opened(p, path, handle, [&] { return p.platform.files.create(path, handle); });
}

uint16_t openForAdding(core::Program& p, std::string_view path, uint16_t& handle) {
  uint32_t length = 0;
  uint16_t error = opened(p, path, handle, [&] { return p.platform.files.openAtEnd(path, handle, length); });
  if (error == 0) {
    OpenFileTable& t = table(p);
    // Set only after a successful open, when handle and length are both known.
    t.adding = true;
    t.addedTo = handle;
    t.lengthBefore = length;
  }
  return error;
}

uint16_t readBytes(core::Program& p, uint16_t handle, uint8_t* into, uint16_t wanted, uint16_t& got) {
  return p.platform.files.read(handle, into, wanted, got);
}

uint16_t writeBytes(core::Program& p, uint16_t handle, std::string_view bytes) {
  return p.platform.files.write(handle, bytes);
}

uint16_t seekTo(core::Program& p, uint16_t handle, uint32_t offset) { return p.platform.files.seekTo(handle, offset); }

uint16_t closeFile(core::Program& p, uint16_t handle) {
  // The entry goes before the close is tried, so the count drops even when the close fails; the
  // loop in closeAllFiles relies on this to end.
  forget(p, handle);
  return p.platform.files.close(handle);
}

void closeAllFiles(core::Program& p) {
  OpenFileTable& t = table(p);
  // The cut needs the handle still open, so it comes before the loop; closing that handle then
  // clears the adding flag.
  if (t.adding) p.platform.files.cutTo(t.addedTo, t.lengthBefore);
  while (t.count > 0) closeFile(p, t.handles[t.count - 1]);
}

bool isOpen(core::Program& p, uint16_t handle) {
  const OpenFileTable& t = table(p);
  for (int i = 0; i < t.count; ++i)
    if (t.handles[i] == handle) return true;
  return false;
}

uint16_t fileLength(core::Program& p, std::string_view path, uint32_t& length) {
  return p.platform.files.length(path, length);
}

std::string programDirectory(core::Program& p) {
  std::string path = p.platform.process.programPath();
  size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

}  // namespace errors
