#pragma once
#include <cstdint>

namespace machine {

class Ports;

// The PC speaker at the port level: timer channel 2 as a square wave and
// the gate and data bits of port 61h.  The platform's speaker and the
// kernel's beep both program it through these.
// The divisor for a frequency, kept within what the timer takes.
uint16_t toneDivisor(int frequency);
// Mode 3 on channel 2 with a divisor, low byte first.
void loadToneDivisor(Ports& p, uint16_t divisor);
// Only the divisor, while the channel already counts in mode 3: the
// pitch changes without the gate closing.
void changeToneDivisor(Ports& p, uint16_t divisor);
// Opens the gate; returns port 61h as it was, for restoreSpeakerGate.
uint8_t openSpeakerGate(Ports& p);
void restoreSpeakerGate(Ports& p, uint8_t saved);
// Clears the gate and data bits, leaving the rest of port 61h.
void closeSpeakerGate(Ports& p);

}  // namespace machine
