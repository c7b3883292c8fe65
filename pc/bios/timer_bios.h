#pragma once

namespace machine {

class Machine;
struct Registers;

// INT 8: keeps the tick count at 0040:006C as ticks since midnight of the
// tick being delivered (a replay after a sleep shows each in turn), flags
// the midnight rollover at 0040:0070, then calls INT 1Ch.
class TimerBios {
 public:
  explicit TimerBios(Machine& m) : m_(m) {}
  void install();

 private:
  void onInt8(Registers& r);
  Machine& m_;
};

}  // namespace machine
