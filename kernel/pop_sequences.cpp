#include "kernel/pop_sequences.h"

#include "kernel/alarm_clock.h"
#include "kernel/handler_addresses.h"
#include "kernel/kernel_state.h"
#include "kernel/machine_calls.h"
#include "kernel/screen_save.h"
#include "kernel/swapping.h"
#include "pc/calls/dos_calls.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::FarPtr;
using machine::Machine;
using machine::Registers;

namespace {

constexpr uint8_t kDosVector = 0x21;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kQuietWhilePoppingDown = 218;

// Whole vector tables change hands with interrupts off.
template <class F>
void withInterruptsOff(Machine& m, F f) {
  bool enabled = m.interruptsEnabled();
  m.cli();
  f();
  if (enabled) m.sti();
}

void setImageVector(machine::VectorTableImage& image, uint8_t n, FarPtr p) {
  image.vectors[n * 4 + 0] = uint8_t(p.offset & 0xFF);
  image.vectors[n * 4 + 1] = uint8_t(p.offset >> 8);
  image.vectors[n * 4 + 2] = uint8_t(p.segment & 0xFF);
  image.vectors[n * 4 + 3] = uint8_t(p.segment >> 8);
}

}  // namespace

bool beginPopUp(Machine& m, KernelState& s, const HandlerAddresses& h, const Registers& interrupted) {
  s.phase = KernelPhase::PoppingUp;
  s.popupRequested = 0;
  s.dosWaitTicks = 0;
  s.interruptedContext = interrupted;
  s.interruptedContext.flags = m.interruptsEnabled() ? uint16_t(interrupted.flags | Registers::kInterrupt)
                                                     : uint16_t(interrupted.flags & ~Registers::kInterrupt);

  // The hot key is dead while the program is awake.
  s.savedHotKeyScan = s.hotKeyScan;
  s.savedHotKeyShift = s.hotKeyShift;
  s.hotKeyScan = 0;
  s.hotKeyShift = 0;
  if (s.alarmBits & alarm::kFired) forgetAlarm(s);

  readVideoState(m, s);
  if (s.diskBusy) s.dosBusy = 1;
  if (s.dosBusy && s.swapMedium == SwapMedium::Disk) {
    // Disk swapping needs DOS: this pop-up cannot be done.
    beep(m);
    resumeInterrupted(m, s);
    return false;
  }

  if (!s.dosBusy) {
    s.interruptedDta = machine::dos::getDta(m);
    s.interruptedPsp = machine::dos::getPsp(m);
    machine::dos::setPsp(m, s.ownPsp);
    // The interrupted program may have changed any file: DOS forgets the
    // directories it kept.
    machine::dos::diskReset(m);
  }

  withInterruptsOff(m, [&] {
    s.interruptedVectors = machine::VectorTableImage::take(m.memory());
    s.savedPicMask = maskTimerAndKeyboard(m);
    s.programVectors.load(m.memory());
    m.setVector(kCriticalErrorVector, h.criticalError);
    s.dosEntry = m.vector(kDosVector);
    m.setVector(kDosVector, h.dosFilter);
  });
  if (!swapIn(m, s)) {
    // The interrupted program's memory could not be put away, and nothing
    // has changed yet: the pop-up is given up, as when DOS is busy.
    withInterruptsOff(m, [&] { s.interruptedVectors.load(m.memory()); });
    restorePicMask(m, s.savedPicMask);
    if (!s.dosBusy) {
      machine::dos::setDta(m, s.interruptedDta);
      machine::dos::setPsp(m, s.interruptedPsp);
    }
    beep(m);
    resumeInterrupted(m, s);
    return false;
  }
  restorePicMask(m, s.savedPicMask);

  findAdapter(m, s);
  saveScreen(m, s);
  return true;
}

void beginPopDown(Machine& m, KernelState& s, const Registers& programCall) {
  s.phase = KernelPhase::PoppingDown;
  s.programContext = {programCall.ds, programCall.es, programCall.bp, programCall.ss, programCall.sp};
  withInterruptsOff(m, [&] {
    s.programVectors = machine::VectorTableImage::take(m.memory());
    // The saved table holds DOS, not the filter.
    setImageVector(s.programVectors, kDosVector, s.dosEntry);
  });
  s.quietTicks = kQuietWhilePoppingDown;
}

void finishPopDown(Machine& m, KernelState& s) {
  // Back on the interrupted program's side: its interrupt flag again.
  if (!(s.interruptedContext.flags & Registers::kInterrupt)) m.cli();

  restoreScreen(m, s);
  s.savedPicMask = maskTimerAndKeyboard(m);
  swapOut(m, s);
  withInterruptsOff(m, [&] { s.interruptedVectors.load(m.memory()); });
  restorePicMask(m, s.savedPicMask);

  if (!s.dosBusy) {
    machine::dos::setDta(m, s.interruptedDta);
    machine::dos::setPsp(m, s.interruptedPsp);
  }
  s.dosBusy = 0;
  resumeInterrupted(m, s);
}

void resumeInterrupted(Machine& m, KernelState& s) {
  s.fromIdle = 0;
  s.hotKeyScan = s.savedHotKeyScan;
  s.hotKeyShift = s.savedHotKeyShift;
  s.wakeReason = 0;
  s.quietTicks = 1;
  // Also after a pop-up that could not be done, so that the next request
  // is judged by what DOS is doing then.
  s.dosBusy = 0;
  s.phase = KernelPhase::Asleep;
  if (!(s.interruptedContext.flags & Registers::kInterrupt)) m.cli();
}

}  // namespace kernel
