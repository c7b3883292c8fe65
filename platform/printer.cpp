#include "platform/printer.h"

#include "pc/calls/bios_calls.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"
#include "pc/abi/printer_status.h"

namespace platform {

namespace {
constexpr uint8_t kFailed = machine::lpt::kTimeOut | machine::lpt::kIoError | machine::lpt::kOutOfPaper;
}  // namespace

bool Printer::send(std::string_view chars) {
  for (char c : chars) {
    int64_t start = m_.clock().nowMs();
    // Without a printer service behind the vector AH comes back as it went
    // in, without the selected bit: that is a printer that is not there.
    uint8_t status = machine::bios::printCharacter(m_, machine::lpt::kLpt1, uint8_t(c));
    if ((status & kFailed) || !(status & machine::lpt::kSelected)) {
      // A failure always takes the BIOS time-out, also when nothing answers,
      // so that a caller retrying at once lets the machine's time pass.
      int64_t waited = m_.clock().nowMs() - start;
      if (waited < machine::lpt::kTimeOutMs) m_.delayMs(machine::lpt::kTimeOutMs - waited);
      return false;
    }
  }
  return true;
}

bool Printer::fitted() const {
  return m_.memory().read16(machine::bda::kSegment, machine::bda::kEquipmentWord) & machine::bda::kPrinterCountMask;
}

void Printer::endJob() {
  machine::bios::initialisePrinter(m_, machine::lpt::kLpt1);
}

}  // namespace platform
