#include "kernel/installation.h"

#include "kernel/handler_addresses.h"
#include "kernel/kernel_interface.h"
#include "kernel/kernel_state.h"
#include "kernel/memory_layout.h"
#include "kernel/swapping.h"
#include "pc/calls/dos_calls.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::FarPtr;
using machine::Machine;
using machine::Registers;

namespace {

constexpr uint16_t kQuietWhileInstalling = 218;
constexpr uint16_t kQuietAfterInstalling = 18;  // about a second

using machine::dos::getVector;
using machine::dos::setVector;

}  // namespace

int16_t install(Machine& m, KernelState& s, const MemoryLayout& layout, const KernelCallBlock& call,
                const HandlerAddresses& h, const Registers& callRegisters) {
  if (s.screenBuffer == 0) {
    s.screenWords = MemoryLayout::kDefaultScreenWords;
    s.screenBuffer = layout.screenBufferSegment();
  }
  // Ctrl-Break only beeps while the program is awake.
  setVector(m, 0x1B, h.breakKey);
  s.programContext = {callRegisters.ds, callRegisters.es, callRegisters.bp, callRegisters.ss, callRegisters.sp};
  s.programVectors = machine::VectorTableImage::take(m.memory());
  s.retraceFree = call.kernelResult == kNoRetraceWait;

  s.hotKeyShift = uint16_t(call.kernelArg2);
  s.hotKeyScan = uint16_t(call.kernelArg1);
  if (s.hotKeyScan == 0 && s.hotKeyShift == 0 && !(s.alarmBits & alarm::kArmed)) return result::kNothingToWakeOn;

  s.previousInt9 = getVector(m, 0x09);
  s.previousInt8 = getVector(m, 0x08);
  s.previousInt13 = getVector(m, 0x13);
  s.previousInt25 = getVector(m, 0x25);
  s.previousInt26 = getVector(m, 0x26);
  s.previousInt28 = getVector(m, 0x28);
  s.indosAddress = machine::dos::getInDosAddress(m);

  s.fullParagraphs = layout.fullParagraphs(s.screenWords);
  if (machine::dos::resizeMemory(m, s.ownPsp, s.fullParagraphs)) return result::kNoMemory;

  s.installed = 1;
  // From now on the machine's table is the one found at start-up; the
  // program logic's own vectors live only in programVectors.
  bool enabled = m.interruptsEnabled();
  m.cli();
  s.startVectors.load(m.memory());
  if (enabled) m.sti();

  s.quietTicks = kQuietWhileInstalling;
  setVector(m, 0x09, h.keyboard);
  setVector(m, 0x08, h.timer);
  setVector(m, 0x13, h.biosDisk);
  setVector(m, 0x25, h.diskRead);
  setVector(m, 0x26, h.diskWrite);
  setVector(m, 0x28, h.dosIdle);

  setUpSwap(m, s, h.criticalError);

  s.previousInt21 = getVector(m, 0x21);
  setVector(m, 0x21, h.dosCall);

  s.quietTicks = kQuietAfterInstalling;
  s.reserveAvailable = MemoryLayout::kReserveParagraphs;
  s.reserveUsed = 0;
  s.reserveTop = s.screenBuffer;
  s.phase = KernelPhase::Asleep;

  // DOS keeps the resident part and returns to the command prompt.
  machine::dos::stayResident(m, s.residentParagraphs, 0);
  return result::kOk;
}

}  // namespace kernel
