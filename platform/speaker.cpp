#include "platform/speaker.h"

#include "pc/hardware/machine.h"
#include "pc/hardware/speaker_tone.h"

namespace platform {

void Speaker::on(int frequency) {
  if (frequency <= 0) return;
  machine::loadToneDivisor(m_.ports(), machine::toneDivisor(frequency));
  machine::openSpeakerGate(m_.ports());
}

void Speaker::off() { machine::closeSpeakerGate(m_.ports()); }

void Speaker::sound(int frequency, double ticks) {
  if (frequency <= 0 || ticks <= 0) return;
  on(frequency);
  int64_t ms = int64_t(ticks * 1000.0 / kTicksPerSecond + 0.5);
  if (ms < 1) ms = 1;
  m_.delayMs(ms);
  off();
}

void Speaker::chirp(uint16_t firstDivisor, uint16_t secondDivisor, int delayRounds) {
  machine::Ports& p = m_.ports();
  machine::loadToneDivisor(p, firstDivisor);
  uint8_t saved = machine::openSpeakerGate(p);
  machine::changeToneDivisor(p, secondDivisor);
  // On this machine the loop costs no time; the two pitches still count.
  volatile int count = 0;
  while (count < delayRounds) count = count + 1;
  machine::restoreSpeakerGate(p, saved);
}

void Speaker::rest(double ticks) {
  if (ticks <= 0) return;
  m_.delayMs(int64_t(ticks * 1000.0 / kTicksPerSecond + 0.5));
}

}  // namespace platform
