#pragma once
#include <string_view>

namespace machine { class Machine; }

namespace platform {

// The first parallel printer (LPT1) through the BIOS printer service.
class Printer {
 public:
  explicit Printer(machine::Machine& m) : m_(m) {}
  // Sends the characters in order; false as soon as the printer does not
  // take one (off, off line, out of paper, busy): the rest are not sent.
  bool send(std::string_view chars);
  // Whether the machine has a printer at all (the equipment word's count).
  bool fitted() const;
  // The print run is over: a spooling printer may print it now.
  void endJob();

 private:
  machine::Machine& m_;
};

}  // namespace platform
