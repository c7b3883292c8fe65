#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace machine {

class Clock;

// A tone the speaker made: frequency in Hz and how long the gate was open.
struct Tone {
  int frequency = 0;
  int64_t durationMs = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

// The I/O ports the program and the kernel touch: the interrupt controller
// mask, timer channel 2 with the speaker gate, and the CRT status port.
class Ports {
 public:
  static constexpr uint16_t kPicCommand = 0x20;
  static constexpr uint8_t kEndOfInterrupt = 0x20;
  static constexpr uint16_t kPicMask = 0x21;
  static constexpr uint16_t kTimer2Data = 0x42;
  static constexpr uint16_t kTimerCommand = 0x43;
  static constexpr uint16_t kSpeakerGate = 0x61;
  static constexpr uint16_t kKeyboardData = 0x60;
  static constexpr uint16_t kColourCrtStatus = 0x3DA;
  static constexpr uint16_t kMonoCrtStatus = 0x3BA;
  static constexpr uint8_t kRetraceBit = 0x01;
  // The timer's input clock; channel 2 divides it into the speaker's tone.
  static constexpr int kTimerInputHz = 1193182;

  explicit Ports(Clock& clock) : clock_(clock) {}

  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);

  uint8_t picMask() const { return picMask_; }
  // Told when the mask changes, so pending interrupts can be delivered.
  void onPicMaskChanged(std::function<void()> f) { picChanged_ = std::move(f); }
  // Told when an end-of-interrupt command reaches the controller.
  void onEndOfInterrupt(std::function<void()> f) { eoi_ = std::move(f); }
  // Told when a tone starts (frequency) or stops (0); hosts ring a bell.
  void onSpeaker(std::function<void(int)> f) { speaker_ = std::move(f); }

  void setKeyboardLatch(uint8_t scan) { keyboardLatch_ = scan; }

  const std::vector<Tone>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }
  int crtStatusReads() const { return crtReads_; }

 private:
  void speakerChanged();

  Clock& clock_;
  uint8_t picMask_ = 0xB8;  // timer, keyboard, cascade, COM ports open
  uint8_t gate_ = 0;
  uint16_t divisor_ = 0;
  bool divisorHighNext_ = false;
  bool sounding_ = false;
  int soundingFrequency_ = 0;
  int64_t soundStartMs_ = 0;
  uint8_t crtStatus_ = 0;
  int crtReads_ = 0;
  uint8_t keyboardLatch_ = 0;
  std::vector<Tone> tones_;
  std::function<void()> picChanged_;
  std::function<void()> eoi_;
  std::function<void(int)> speaker_;
};

}  // namespace machine
