#pragma once
#include <cstdint>
#include <string>

namespace machine {

class Machine;
struct Registers;

// DOS's character functions 01h-0Ch over the BIOS: keys from INT 16h,
// output through the INT 10h teletype.  A call that waits for a key raises
// INT 28h (DOS idle) between polls and lets the machine run meanwhile.
class DosConsole {
 public:
  explicit DosConsole(Machine& m) : m_(m) {}

  // Function AH of INT 21h, 01h to 0Ch.
  void call(Registers& r);

  void write(uint8_t ch);
  void writeText(const std::string& s);
  // A line typed at the console (function 0Ah editing), without the CR.
  std::string readLine(uint8_t maximum);
  bool keyWaiting();

 private:
  uint8_t waitKey();
  bool pollKey(uint8_t& ch);
  void printDollarString(uint16_t seg, uint16_t off);
  void bufferedInput(uint16_t seg, uint16_t off);
  void flush();

  Machine& m_;
  // The scan code of an extended key, handed out by the next read.
  uint8_t pendingScan_ = 0;
  bool scanPending_ = false;
};

}  // namespace machine
