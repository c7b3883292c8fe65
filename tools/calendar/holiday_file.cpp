/*
 * Works out where the holiday file is, or where a new one belongs, and returns the path; creating
 * the file is left to the caller.
 */
#include "tools/calendar/holiday_file.h"

#include <cstdint>

#include "core/program.h"
#include "tools/errors/file_ops.h"
#include "tools/files/data_file.h"

namespace calendar {

std::string ownHolidayFile(core::Program& p) {
  if (files::dataDirectoryRecord(p).chosen) return files::dataDirectory(p) + kHolidayFileName;
  return files::userDataDirectory(p) + kHolidayFileName;
}

std::string findHolidayFile(core::Program& p) {
  uint32_t length = 0;
  // The user's own copy counts even when empty: it may mean "no holidays".
  const std::string here = files::dataDirectory(p) + kHolidayFileName;
  // A result of 0 means the file could be opened; the length it reports is not looked at.
  if (errors::fileLength(p, here, length) == 0) return here;
  for (const std::string& dir : files::fallbackDataDirectories(p)) {
    const std::string other = dir + kHolidayFileName;
    if (errors::fileLength(p, other, length) == 0) return other;
  }
  return "";
}

}  // namespace calendar
