#include "tools/files/data_file.h"

#include <algorithm>

#include "core/host_variables.h"
#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "platform/files.h"
#include "screen/prompt_line.h"

namespace files {

namespace {

bool missing(uint16_t dosError) {
  return dosError == platform::doserr::kFileNotFound || dosError == platform::doserr::kNoMoreFiles;
}

// Whether dir holds name as a file with something in it.
bool holds(core::Program& p, const std::string& dir, std::string_view name) {
  uint32_t length = 0;
  return errors::fileLength(p, dir + std::string(name), length) == 0 && length > 0;
}

}  // namespace

std::vector<std::string> shippedDataDirectories(const std::string& programDir) {
  if (programDir.empty()) return {};
  // An installed program sits in PREFIX\BIN with its files in
  // PREFIX\SHARE\VELDRIX; a program run from its build folder has them beside it.
  std::vector<std::string> dirs;
  const std::string withoutSlash = programDir.substr(0, programDir.size() - 1);
  const size_t cut = withoutSlash.find_last_of("\\:");
  if (cut != std::string::npos && withoutSlash.find('\\') != std::string::npos)
    dirs.push_back(withoutSlash.substr(0, cut + 1) + "SHARE\\VELDRIX\\");
  dirs.push_back(programDir);
  return dirs;
}

DataDirectory& dataDirectoryRecord(core::Program& p) { return p.data.get<DataDirectory>(); }

std::string userDataDirectory(core::Program& p) {
  return p.platform.process.environmentVariable(core::host_variable::kUserData);
}

std::vector<std::string> fallbackDataDirectories(core::Program& p) {
  std::vector<std::string> dirs;
  if (std::string own = userDataDirectory(p); !own.empty()) dirs.push_back(own);
  for (std::string& shipped : shippedDataDirectories(errors::programDirectory(p))) dirs.push_back(std::move(shipped));
  return dirs;
}

std::string dataDirectory(core::Program& p) {
  const DataDirectory& d = dataDirectoryRecord(p);
  return d.chosen ? d.dir.str() : std::string();
}

std::string withFallback(core::Program& p, std::string_view name) {
  const std::string asGiven(name);
  uint32_t length = 0;
  if (name.find_first_of("\\:") != std::string_view::npos || errors::fileLength(p, asGiven, length) == 0)
    return asGiven;
  for (const std::string& dir : fallbackDataDirectories(p))
    if (errors::fileLength(p, dir + asGiven, length) == 0) return dir + asGiven;
  return asGiven;
}

LookupOutcome LocateDataFile(core::Program& p, std::string_view dataFileName, std::string& dataFileDir) {
  LookupOutcome outcome = LookupOutcome::Cancelled;
  errors::runStep(p, errors::step::kLocateDataFile, [&] {
    if (errors::takeErrorPending(p)) {
      outcome = LookupOutcome::Cancelled;
      return;
    }
    const bool plain = dataFileName.find_first_of("\\:") == std::string_view::npos;
    if (!plain) dataFileDir.clear();
    errors::ErrorReportState& report = errors::errorReportState(p);
    // A key file found in the user's folder or the shipped one names its
    // files for the same search (the data directory, the user's own folder,
    // the shipped copies), so a plain name in it finds what Alt-H would:
    // a file beside the user's work, the copy the user saved of a shipped one.
    if (plain) {
      const std::vector<std::string> fallbacks = fallbackDataDirectories(p);
      if (std::find(fallbacks.begin(), fallbacks.end(), dataFileDir) != fallbacks.end()) {
        std::vector<std::string> order{dataDirectory(p)};
        order.insert(order.end(), fallbacks.begin(), fallbacks.end());
        for (const std::string& dir : order) {
          if (holds(p, dir, dataFileName)) {
            dataFileDir = dir;
            outcome = LookupOutcome::Found;
            return;
          }
        }
      }
    }
    bool triedFallbacks = false;
    for (;;) {
      report.lookupDir = dataFileDir;
      report.lookupName = dataFileName;
      uint32_t length = 0;
      const std::string path = dataFileDir + std::string(dataFileName);
      uint16_t error = errors::fileLength(p, path, length);
      if (error == 0 && length > 0) {
        outcome = LookupOutcome::Found;
        return;
      }
      if (error != 0 && !missing(error)) errors::reportDosError(p, error, errors::step::kLocateDataFile);
      if (!triedFallbacks && plain) {
        triedFallbacks = true;
        for (const std::string& fallback : fallbackDataDirectories(p)) {
          if (fallback == dataFileDir) continue;
          if (holds(p, fallback, dataFileName)) {
            dataFileDir = fallback;
            outcome = LookupOutcome::Found;
            return;
          }
        }
      }
      screen::LineAnswer answer =
          screen::inputLine(p, "Enter drive\\path for " + dataFileDir + std::string(dataFileName) + " ");
      if (answer.escaped()) {
        outcome = LookupOutcome::Cancelled;
        return;
      }
      dataFileDir = answer.text;
      if (!dataFileDir.empty() && dataFileDir.back() != '\\') dataFileDir += '\\';
    }
  });
  return outcome;
}

}  // namespace files
