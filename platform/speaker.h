#pragma once

namespace machine { class Machine; }

namespace platform {

// The PC speaker through timer channel 2 and the gate at port 61h.
class Speaker {
 public:
  static constexpr double kTicksPerSecond = 18.2065;
  explicit Speaker(machine::Machine& m) : m_(m) {}
  // A tone of a frequency for a duration in clock ticks; 0 makes no sound.
  void sound(int frequency, double ticks);
  void on(int frequency);
  void off();

 private:
  machine::Machine& m_;
};

}  // namespace platform
