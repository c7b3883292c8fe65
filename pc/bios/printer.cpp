/*
 * Serves INT 17h by passing each request for LPT1 to a PrinterOutput and turning its answer into a
 * status byte in AH. install must run before a program can reach the service.
 */
#include "pc/bios/printer.h"

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {
constexpr uint8_t kPrinterInterrupt = 0x17;
constexpr uint8_t kReady = lpt::kNotBusy | lpt::kSelected;
constexpr uint8_t kNotReady = lpt::kIoError | lpt::kTimeOut;
}  // namespace

// fitted_ is worked out before s is moved into output_, following the members' declaration order.
Printer::Printer(Machine& m, PrinterSetting s)
    : m_(m), fitted_(s.kind != PrinterSetting::Kind::None), output_(std::move(s)) {}

void Printer::install() {
  // The equipment word counts LPT1 only when something is connected to it.
  uint16_t equip = m_.memory().read16(bda::kSegment, bda::kEquipmentWord) & ~bda::kPrinterCountMask;
  m_.memory().write16(bda::kSegment, bda::kEquipmentWord, uint16_t(equip | (fitted_ ? bda::kOnePrinter : 0)));
  m_.setVector(kPrinterInterrupt, m_.registerHandler("int17 printer", [this](Registers& r) { service(r); }));
}

void Printer::service(Registers& r) {
  // Only LPT1 is fitted; the others answer as absent ports.
  if (r.dx != lpt::kLpt1) {
    r.setAh(kNotReady);
    return;
  }
  switch (r.ah()) {
    case lpt::kPrintCharacter: r.setAh(print(r.al())); break;
    case lpt::kInitialise:
      // Ending the job closes the output, so the status below describes the printer between jobs.
      output_.endJob();
      r.setAh(status());
      break;
    case lpt::kStatus: r.setAh(status()); break;
    default: break;
  }
}

uint8_t Printer::print(uint8_t c) {
  switch (output_.put(c, m_.clock().nowMs())) {
    case PrinterOutput::Result::Accepted: return kReady;
    case PrinterOutput::Result::Busy:
      m_.delayMs(kTimeOutMs);
      return lpt::kTimeOut | lpt::kSelected;
    case PrinterOutput::Result::NotReady: break;
  }
  // Not ready waits out the same time-out as busy, but its status lacks the selected bit.
  m_.delayMs(kTimeOutMs);
  return kNotReady;
}

// Asks without sending a byte or waiting.
uint8_t Printer::status() { return output_.ready(m_.clock().nowMs()) ? kReady : kNotReady; }

}  // namespace machine
