#include "files/data_file.h"

#include "core/program.h"
#include "files/error_report.h"
#include "files/file_ops.h"
#include "platform/machine/dos_errors.h"
#include "screen/prompt_line.h"

namespace files {

namespace {

bool missing(uint16_t dosError) {
  return dosError == machine::doserr::kFileNotFound || dosError == machine::doserr::kNoMoreFiles;
}

}  // namespace

DataDirectory& dataDirectoryRecord(core::Program& p) { return p.data.get<DataDirectory>(); }

std::string dataDirectory(core::Program& p) {
  const DataDirectory& d = dataDirectoryRecord(p);
  if (d.chosen) return d.dir.str();
  return programDirectory(p);
}

LookupOutcome LocateDataFile(core::Program& p, std::string_view dataFileName, std::string& dataFileDir) {
  LookupOutcome outcome = LookupOutcome::Cancelled;
  runStep(p, step::kLocateDataFile, [&] {
    if (takeErrorPending(p)) {
      outcome = LookupOutcome::Cancelled;
      return;
    }
    if (dataFileName.find_first_of("\\:") != std::string_view::npos) dataFileDir.clear();
    ErrorReportState& report = errorReportState(p);
    for (;;) {
      report.lookupDir = dataFileDir;
      report.lookupName = dataFileName;
      uint32_t length = 0;
      const std::string path = dataFileDir + std::string(dataFileName);
      uint16_t error = fileLength(p, path, length);
      if (error == 0 && length > 0) {
        outcome = LookupOutcome::Found;
        return;
      }
      if (error != 0 && !missing(error)) reportDosError(p, error, step::kLocateDataFile);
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
