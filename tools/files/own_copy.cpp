/*
 * Decides when a save is redirected to the user's data folder and words the notice about it. An
 * empty result means the caller keeps its own path. Folder and name are joined without a
 * separator, so the folder strings must already end in one.
 */
#include "tools/files/own_copy.h"

#include <cctype>

#include "core/host_variables.h"
#include "core/program.h"
#include "tools/errors/file_ops.h"
#include "tools/files/data_file.h"
#include "screen/prompt_line.h"

namespace files {

std::optional<std::string> ownCopyPath(core::Program& p, std::string_view path) {
  const std::string own = userDataDirectory(p);
  if (own.empty()) return std::nullopt;
  // Cutting at a colon too turns A:X.CAL into X.CAL; a path with neither mark is a name already.
  const size_t cut = path.find_last_of("\\:");
  const std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
  if (name.empty()) return std::nullopt;
  // However the path was spelt, it is the shipped file when both reach
  // one file.
  for (const std::string& shipped : shippedDataDirectories(errors::programDirectory(p)))
    if (shipped != own && p.platform.files.sameFile(path, shipped + name)) return own + name;
  return std::nullopt;
}

std::optional<std::string> ownCalendarFilePath(core::Program& p, std::string_view path) {
  const std::string own = userDataDirectory(p);
  if (own.empty() || dataDirectoryRecord(p).chosen || path.find_first_of("\\:") != std::string_view::npos)
    return std::nullopt;
  std::string upper(path);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  std::string holidays(kHolidayFileName);
  for (char& c : holidays) c = char(std::toupper(static_cast<unsigned char>(c)));
  // Both sides are compared in capitals, but the result keeps the spelling the caller gave.
  if (upper != kAppointmentFileName && upper != holidays) return std::nullopt;
  if (p.platform.files.exists(path)) return std::nullopt;
  return own + std::string(path);
}

void announceOwnCopy(core::Program& p) {
  std::string folder = p.platform.process.environmentVariable(core::host_variable::kUserDataText);
  if (folder.empty()) folder = userDataDirectory(p);
  std::string notice = "Saved as your own copy in " + folder + ".";
  constexpr size_t kRowWidth = 80;
  // 77 characters and three dots fill the row of 80 exactly.
  if (notice.size() > kRowWidth) notice = notice.substr(0, kRowWidth - 3) + "...";
  screen::showMessage(p, notice);
}

}  // namespace files
