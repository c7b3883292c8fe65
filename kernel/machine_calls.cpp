#include "kernel/machine_calls.h"

#include "pc/hardware/machine.h"
#include "pc/hardware/speaker_tone.h"

namespace kernel {

using machine::Machine;
using machine::Ports;

namespace {
constexpr uint16_t kBeepDivisor = 0xFAFA;
constexpr int kBeepRounds = 65535;
constexpr uint8_t kTimerAndKeyboard = 0x03;
}  // namespace

uint8_t maskTimerAndKeyboard(Machine& m) {
  uint8_t saved = m.ports().in(Ports::kPicMask);
  m.ports().out(Ports::kPicMask, saved | kTimerAndKeyboard);
  return saved;
}

void restorePicMask(Machine& m, uint8_t saved) { m.ports().out(Ports::kPicMask, saved); }

void beep(Machine& m) {
  Ports& p = m.ports();
  machine::loadToneDivisor(p, kBeepDivisor);
  uint8_t gate = machine::openSpeakerGate(p);
  // The busy loop that holds the tone; on this machine it costs no time.
  volatile int rounds = 0;
  for (int i = 0; i < kBeepRounds; ++i) rounds = rounds + 1;
  machine::restoreSpeakerGate(p, gate);
}

}  // namespace kernel
