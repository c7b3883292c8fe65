#pragma once
#include <cstdint>

#include "pc/abi/printer_status.h"
#include "pc/bios/printer_output.h"
#include "pc/bios/printer_setting.h"

namespace machine {

class Machine;
struct Registers;

// LPT1 and the BIOS printer service, INT 17h.  This is the printer of the
// simulated PC: programs reach it through the BIOS as DOS's PRN driver
// does on a PC.  Function 0 prints AL, 1 initialises the printer (which
// here also ends the print job, so that a spooling command prints it), 2
// reads the status.  A printer that does not take a character keeps the
// caller waiting for the BIOS time-out before the failure is returned.
class Printer {
 public:
  static constexpr int64_t kTimeOutMs = lpt::kTimeOutMs;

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
