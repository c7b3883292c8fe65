#include "calendar/holiday_file.h"

#include <cstdint>

#include "core/program.h"
#include "errors/file_ops.h"
#include "files/data_file.h"

namespace calendar {

std::string ownHolidayFile(core::Program& p) { return files::dataDirectory(p) + kHolidayFileName; }

std::string findHolidayFile(core::Program& p) {
  uint32_t length = 0;
  // The user's own copy counts even when empty: it may mean "no holidays".
  const std::string own = ownHolidayFile(p);
  if (errors::fileLength(p, own, length) == 0) return own;
  const std::string besideProgram = errors::programDirectory(p);
  if (besideProgram.empty()) return "";
  const std::string shipped = besideProgram + kHolidayFileName;
  if (errors::fileLength(p, shipped, length) == 0) return shipped;
  return "";
}

}  // namespace calendar
