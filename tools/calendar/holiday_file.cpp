#include "tools/calendar/holiday_file.h"

#include <cstdint>

#include "core/program.h"
#include "tools/errors/file_ops.h"
#include "tools/files/data_file.h"

namespace calendar {

std::string ownHolidayFile(core::Program& p) { return files::dataDirectory(p) + kHolidayFileName; }

std::string findHolidayFile(core::Program& p) {
  uint32_t length = 0;
  // The user's own copy counts even when empty: it may mean "no holidays".
  const std::string own = ownHolidayFile(p);
  if (errors::fileLength(p, own, length) == 0) return own;
  for (const std::string& dir : files::shippedDataDirectories(errors::programDirectory(p))) {
    const std::string shipped = dir + kHolidayFileName;
    if (errors::fileLength(p, shipped, length) == 0) return shipped;
  }
  return "";
}

}  // namespace calendar
