#include "files/error_report.h"

#include "core/program.h"

namespace files {

ErrorReportState& errorReportState(core::Program& p) { return p.data.get<ErrorReportState>(); }

ErrorKind errorKindForDosError(uint16_t dosError) { return ErrorKind(dosError); }

std::string errorMessage(core::Program&, ErrorKind, int16_t) { return {}; }

void reportError(core::Program&, ErrorKind kind, int16_t stepNumber) { throw ErrorUnwind{stepNumber, kind}; }

void reportDosError(core::Program& p, uint16_t dosError, int16_t stepNumber) {
  reportError(p, errorKindForDosError(dosError), stepNumber);
}

bool takeErrorPending(core::Program& p) {
  bool pending = errorReportState(p).errorPending;
  errorReportState(p).errorPending = false;
  return pending;
}

void quitAfterFailure(core::Program&) {}

}  // namespace files
