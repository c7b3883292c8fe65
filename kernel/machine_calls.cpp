#include "kernel/machine_calls.h"

#include "platform/machine/machine.h"

namespace kernel {

using machine::Machine;
using machine::Ports;
using machine::Registers;

namespace {
constexpr uint8_t kTimer2Mode3 = 0xB6;
constexpr uint8_t kBeepDivisorByte = 0xFA;  // divisor FAFAh, both bytes
constexpr uint8_t kSpeakerOn = 0x03;        // gate and data bits of port 61h
constexpr int kBeepRounds = 65535;
constexpr uint8_t kTimerAndKeyboard = 0x03;
}  // namespace

Registers dosCall(Machine& m, Registers r) {
  m.interrupt(0x21, r);
  return r;
}

Registers videoCall(Machine& m, Registers r) {
  m.interrupt(0x10, r);
  return r;
}

Registers emsCall(Machine& m, Registers r) {
  for (;;) {
    Registers answer = r;
    m.interrupt(0x67, answer);
    if (answer.ah() != kEmsBusy) return answer;
  }
}

uint8_t maskTimerAndKeyboard(Machine& m) {
  uint8_t saved = m.ports().in(Ports::kPicMask);
  m.ports().out(Ports::kPicMask, saved | kTimerAndKeyboard);
  return saved;
}

void restorePicMask(Machine& m, uint8_t saved) { m.ports().out(Ports::kPicMask, saved); }

void beep(Machine& m) {
  Ports& p = m.ports();
  p.out(Ports::kTimerCommand, kTimer2Mode3);
  p.out(Ports::kTimer2Data, kBeepDivisorByte);
  p.out(Ports::kTimer2Data, kBeepDivisorByte);
  uint8_t gate = p.in(Ports::kSpeakerGate);
  p.out(Ports::kSpeakerGate, gate | kSpeakerOn);
  // The busy loop that holds the tone; on this machine it costs no time.
  volatile int rounds = 0;
  for (int i = 0; i < kBeepRounds; ++i) rounds = rounds + 1;
  p.out(Ports::kSpeakerGate, gate);
}

}  // namespace kernel
