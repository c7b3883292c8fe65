#include "platform/clock_ops.h"

#include <cstdio>

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace platform {

Date ClockOps::date() {
  machine::DateTime t = m_.clock().now();
  return Date{t.month, t.day, t.year};
}

TimeOfDay ClockOps::time() {
  machine::DateTime t = m_.clock().now();
  return TimeOfDay{t.hour, t.minute, t.second, t.millisecond / 10};
}

std::string ClockOps::dateText() {
  Date d = date();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year);
  return buf;
}

std::string ClockOps::timeText() {
  TimeOfDay t = time();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

uint32_t ClockOps::ticks() const {
  return m_.memory().read32(machine::bda::kSegment, machine::bda::kTickCount);
}

}  // namespace platform
