#pragma once
#include <cstdint>
#include <string>

namespace machine { class Machine; }

namespace platform {

struct Date {
  int month = 1, day = 1, year = 1980;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The date and time as the program reads them.
class ClockOps {
 public:
  explicit ClockOps(machine::Machine& m) : m_(m) {}
  Date date();
  TimeOfDay time();
  std::string dateText();  // mm-dd-yyyy
  std::string timeText();  // hh:mm:ss
  uint32_t ticks() const;  // 0040:006C

 private:
  machine::Machine& m_;
};

}  // namespace platform
