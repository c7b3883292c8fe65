#pragma once
#include <cstdint>

namespace machine {

// A wall-clock moment broken down (local time).
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 2;  // 0 = Sunday
};

// Local wall-clock time in milliseconds since 1970-01-01 00:00 local.
// The machine adds its own offset when DOS sets the date or time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t wallMs() = 0;

  int64_t nowMs() { return wallMs() + offsetMs_; }
  DateTime now() { return breakDown(nowMs()); }
  // Moves the machine's idea of "now" without touching the source.
  void setNow(int64_t localMs) { offsetMs_ = localMs - wallMs(); }

  static DateTime breakDown(int64_t localMs);
  static int64_t compose(const DateTime& t);

 private:
  int64_t offsetMs_ = 0;
};

// The host's local time.
class HostClock : public Clock {
 public:
  int64_t wallMs() override;
};

// A clock that moves only when told to; tests drive it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(const DateTime& start) : ms_(compose(start)) {}
  int64_t wallMs() override { return ms_; }
  void advance(int64_t ms) { ms_ += ms; }
  void set(const DateTime& t) { ms_ = compose(t); }
  void setMs(int64_t ms) { ms_ = ms; }

 private:
  int64_t ms_;
};

}  // namespace machine
