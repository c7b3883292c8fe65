#pragma once
#include <cstdint>

#include "platform/machine/printer_output.h"
#include "platform/machine/printer_setting.h"

namespace machine {

class Machine;
struct Registers;

// Status bits the printer service returns in AH.
namespace lpt {
constexpr uint8_t kTimeOut = 0x01, kIoError = 0x08, kSelected = 0x10, kOutOfPaper = 0x20;
constexpr uint8_t kAcknowledge = 0x40, kNotBusy = 0x80;
// The service's functions (AH) and printer numbers (DX).
constexpr uint8_t kPrintCharacter = 0x00, kInitialise = 0x01, kStatus = 0x02;
constexpr uint16_t kLpt1 = 0;
}  // namespace lpt

// LPT1 and the BIOS printer service, INT 17h.  This is the printer of the
// simulated PC: programs reach it through the BIOS as DOS's PRN driver
// does on a PC.  Function 0 prints AL, 1 initialises the printer (which
// here also ends the print job, so that a spooling command prints it), 2
// reads the status.  A printer that does not take a character keeps the
// caller waiting for the BIOS time-out before the failure is returned.
class Printer {
 public:
  static constexpr int64_t kTimeOutMs = 55;

  Printer(Machine& m, PrinterSetting s);
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void install();
  void service(Registers& r);

  PrinterOutput& output() { return output_; }

 private:
  uint8_t print(uint8_t c);
  uint8_t status();

  Machine& m_;
  bool fitted_;
  PrinterOutput output_;
};

}  // namespace machine
