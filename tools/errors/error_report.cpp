#include "tools/errors/error_report.h"

#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "tools/errors/file_ops.h"
#include "platform/files.h"
#include "tools/popup/go_to_sleep.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace errors {

namespace {

constexpr int kReportRow = 25, kReportColumn = 25, kColumns = 80;

// Kinds that have no message of their own: they show their number.
constexpr int16_t kTooManyFiles = 67, kDeviceIoError = 57, kFileAlreadyExists = 58;
constexpr int16_t kRenameAcrossDisks = 74, kAccessError = 75;

bool restartsWithPending(int16_t stepNumber) {
  return stepNumber == step::kLoadFile || stepNumber == step::kLocateDataFile;
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

ErrorReportState& errorReportState(core::Program& p) { return p.data.get<ErrorReportState>(); }

ErrorKind errorKindForDosError(uint16_t dosError) {
  namespace e = platform::doserr;
  switch (dosError) {
    case e::kFileNotFound:
    case e::kNoMoreFiles: return ErrorKind::FileNotFound;
    case e::kPathNotFound:
    case e::kInvalidDrive: return ErrorKind::PathNotFound;
    case e::kTooManyOpenFiles: return ErrorKind(kTooManyFiles);
    case e::kAccessDenied:
    case e::kWriteProtect: return ErrorKind::WriteProtected;
    case e::kInvalidHandle: return ErrorKind::BadFileNumber;
    case e::kArenaTrashed:
    case e::kNotEnoughMemory:
    case e::kInvalidBlock: return ErrorKind::OutOfMemory;
    case e::kInvalidAccessCode:
    case e::kCurrentDirectory: return ErrorKind(kAccessError);
    case e::kNotSameDevice: return ErrorKind(kRenameAcrossDisks);
    case e::kNotReady: return ErrorKind::DriveNotReady;
    case e::kDiskFull: return ErrorKind::DiskFull;
    case e::kFileExists: return ErrorKind(kFileAlreadyExists);
    case e::kGeneralFailure: return ErrorKind(kDeviceIoError);
    default: break;
  }
  // The other device errors (CRC, seek, sector not found, read and write
  // faults) are damaged media.
  if (dosError > e::kWriteProtect && dosError < e::kGeneralFailure) return ErrorKind::MediaError;
  return ErrorKind(kDeviceIoError);
}

std::string errorMessage(core::Program& p, ErrorKind kind, int16_t stepNumber) {
  const ErrorReportState& s = errorReportState(p);
  switch (kind) {
    case ErrorKind::BadFileName: return "Bad file name";
    case ErrorKind::DiskFull: return "Disk full";
    case ErrorKind::MediaError: return "Disk media error";
    case ErrorKind::DriveNotReady: return "Drive not ready";
    case ErrorKind::FileNotFound: return s.loadFileName.str() + " not found";
    case ErrorKind::OutOfMemory:
    case ErrorKind::OutOfTextMemory: return "Out of memory";
    case ErrorKind::PathNotFound: return "Path not found: " + s.lookupDir.str() + s.lookupName.str();
    case ErrorKind::WriteProtected: return "Disk/file write-protected";
    case ErrorKind::BadFileNumber: return "Bad file name: " + s.lookupName.str();
  }
  return "Error number " + number(int(kind)) + " in line number " + number(stepNumber) + " ";
}

void reportError(core::Program& p, ErrorKind kind, int16_t stepNumber) {
  closeAllFiles(p);
  const screen::ColorScheme& c = screen::colors(p);
  screen::ScreenWriter(p).write(std::string(kColumns, ' '), 0, kReportRow, 1, c.highlightAttr);
  // Cut at the screen's edge: a long path must not scroll the screen.
  std::string text = errorMessage(p, kind, stepNumber);
  text.resize(std::min<size_t>(text.size(), kColumns - kReportColumn + 1));
  screen::ScreenWriter(p).write(text, 0, kReportRow, kReportColumn, c.highlightAttr);
  p.platform.screen.setCursor(kReportRow, std::min<int>(kColumns, kReportColumn + int(text.size())));
  p.platform.screen.showCursor(true);
  platform::Key key = screen::waitForKey(p);
  // Escape leaves; when that ends the program, unsaved text goes only
  // after a yes.  A no takes the message as acknowledged.
  if (screen::isEscape(key) &&
      (p.data.get<core::RunMode>().resident || !p.editor.fileChanged ||
       screen::askDefaultNo(p, "Quit without saving? (y/N)"))) {
    popup::goToSleep(p);
    throw ErrorUnwind{stepNumber, kind, true};
  }
  screen::updateStatusLine(p);
  if (restartsWithPending(stepNumber)) errorReportState(p).errorPending = true;
  throw ErrorUnwind{stepNumber, kind, false};
}

void reportDosError(core::Program& p, uint16_t dosError, int16_t stepNumber) {
  reportError(p, errorKindForDosError(dosError), stepNumber);
}

bool takeErrorPending(core::Program& p) {
  ErrorReportState& s = errorReportState(p);
  bool pending = s.errorPending;
  s.errorPending = false;
  return pending;
}

}  // namespace errors
