#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace platform {

// The PC speaker through timer channel 2 and the gate at port 61h.
class Speaker {
 public:
  static constexpr double kTicksPerSecond = 18.2065;
  explicit Speaker(machine::Machine& m) : m_(m) {}
  // A tone of a frequency for a duration in clock ticks; 0 makes no sound.
  void sound(int frequency, double ticks);
  // Silence for a duration in clock ticks, between two tones.
  void rest(double ticks);
  void on(int frequency);
  void off();
  // Two pitches, given as timer divisors, one after the other with the
  // gate held open for a busy loop of delayRounds; the gate is left as it
  // was found.
  void chirp(uint16_t firstDivisor, uint16_t secondDivisor, int delayRounds);

 private:
  machine::Machine& m_;
};

}  // namespace platform
