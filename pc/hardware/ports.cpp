/*
 * Answers port reads from stored state and turns writes into state changes, calling the registered
 * callbacks where others must react. The timer divisor and the speaker gate both lead to
 * speakerChanged(), which records each tone as it ends. Other ports read FFh and ignore writes.
 */
#include "pc/hardware/ports.h"

#include "pc/hardware/clock.h"

namespace machine {

uint8_t Ports::in(uint16_t port) {
  switch (port) {
    case kPicMask: return picMask_;
    case kSpeakerGate: return gate_;
    case kKeyboardData: return keyboardLatch_;
    case kColourCrtStatus:
    case kMonoCrtStatus:
      // Every read moves the beam: retrace and display alternate.
      ++crtReads_;
      // Both bits flip together, so reads give 09h, 00h, 09h and a loop polling for either state
      // ends.
      crtStatus_ ^= (kRetraceBit | 0x08);
      return crtStatus_;
    default: return 0xFF;
  }
}

void Ports::out(uint16_t port, uint8_t value) {
  switch (port) {
    case kPicCommand:
      if (value == kEndOfInterrupt && eoi_) eoi_();
      break;
    case kPicMask:
      picMask_ = value;
      // The mask is stored first because the machine's callback reads it back through picMask().
      if (picChanged_) picChanged_();
      break;
    case kTimerCommand:
      // Channel 2 load command: low byte first.
      if ((value & 0xC0) == 0x80) divisorHighNext_ = false;
      break;
    case kTimer2Data:
      // Bytes A9h then 04h make 04A9h = 1193, which sounds at 1193182 / 1193 = 1000 Hz.
      if (!divisorHighNext_) {
        divisor_ = (divisor_ & 0xFF00) | value;
        divisorHighNext_ = true;
      } else {
        divisor_ = (divisor_ & 0x00FF) | (uint16_t(value) << 8);
        divisorHighNext_ = false;
      }
      speakerChanged();
      break;
    case kSpeakerGate:
      gate_ = value;
      speakerChanged();
      break;
    default: break;
  }
}

void Ports::speakerChanged() {
  // Requiring a non-zero divisor also guards the division below.
  bool on = (gate_ & 0x03) == 0x03 && divisor_ != 0;
  int freq = on ? kTimerInputHz / divisor_ : 0;
  // A new frequency closes the old tone here and starts the next one below; an unchanged frequency
  // lets the tone run on.
  if (sounding_ && (!on || freq != soundingFrequency_)) {
    tones_.push_back(Tone{soundingFrequency_, clock_.nowMs() - soundStartMs_});
    sounding_ = false;
    if (speaker_) speaker_(0);
  }
  if (on && !sounding_) {
    sounding_ = true;
    soundingFrequency_ = freq;
    soundStartMs_ = clock_.nowMs();
    if (speaker_) speaker_(freq);
  }
}

}  // namespace machine
