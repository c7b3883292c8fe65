#include "platform/speaker.h"

#include "platform/machine/machine.h"

namespace platform {

using machine::Ports;

void Speaker::on(int frequency) {
  if (frequency <= 0) return;
  int divisor = 1193182 / frequency;
  if (divisor > 0xFFFF) divisor = 0xFFFF;
  if (divisor < 1) divisor = 1;
  Ports& p = m_.ports();
  p.out(Ports::kTimerCommand, 0xB6);
  p.out(Ports::kTimer2Data, uint8_t(divisor & 0xFF));
  p.out(Ports::kTimer2Data, uint8_t(divisor >> 8));
  p.out(Ports::kSpeakerGate, p.in(Ports::kSpeakerGate) | 0x03);
}

void Speaker::off() {
  Ports& p = m_.ports();
  p.out(Ports::kSpeakerGate, p.in(Ports::kSpeakerGate) & ~0x03);
}

void Speaker::sound(int frequency, double ticks) {
  if (frequency <= 0 || ticks <= 0) return;
  on(frequency);
  int64_t ms = int64_t(ticks * 1000.0 / kTicksPerSecond + 0.5);
  if (ms < 1) ms = 1;
  m_.delayMs(ms);
  off();
}

}  // namespace platform
