#include "pc/hardware/speaker_tone.h"

#include "pc/hardware/ports.h"

namespace machine {

namespace {
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t kGateAndData = 0x03;
}  // namespace

uint16_t toneDivisor(int frequency) {
  int divisor = Ports::kTimerInputHz / frequency;
  if (divisor > 0xFFFF) divisor = 0xFFFF;
  if (divisor < 1) divisor = 1;
  return uint16_t(divisor);
}

void loadToneDivisor(Ports& p, uint16_t divisor) {
  p.out(Ports::kTimerCommand, kChannel2SquareWave);
  changeToneDivisor(p, divisor);
}

void changeToneDivisor(Ports& p, uint16_t divisor) {
  p.out(Ports::kTimer2Data, uint8_t(divisor & 0xFF));
  p.out(Ports::kTimer2Data, uint8_t(divisor >> 8));
}

uint8_t openSpeakerGate(Ports& p) {
  uint8_t saved = p.in(Ports::kSpeakerGate);
  p.out(Ports::kSpeakerGate, uint8_t(saved | kGateAndData));
  return saved;
}

void restoreSpeakerGate(Ports& p, uint8_t saved) { p.out(Ports::kSpeakerGate, saved); }

void closeSpeakerGate(Ports& p) {
  p.out(Ports::kSpeakerGate, uint8_t(p.in(Ports::kSpeakerGate) & ~kGateAndData));
}

}  // namespace machine
