#include "kernel/resident_kernel.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "core/program.h"
#include "kernel/alarm_clock.h"
#include "kernel/disk_swap.h"
#include "kernel/hot_key.h"
#include "kernel/installation.h"
#include "kernel/kernel_interface.h"
#include "kernel/machine_calls.h"
#include "kernel/pop_sequences.h"
#include "kernel/kernel_start.h"
#include "kernel/dos_filter.h"
#include "pc/abi/bios_data_area.h"
#include "pc/calls/dos_calls.h"
#include "pc/hardware/event_source.h"
#include "pc/hardware/machine.h"

namespace kernel {

namespace bda = machine::bda;
using machine::Machine;
using machine::Registers;

namespace {

constexpr uint8_t kDosBusyTicks = 10;
constexpr uint16_t kExternalRequest = 0xFFFF;
constexpr uint16_t kExternalRequestTaken = 0x00FF;
constexpr uint8_t kLowestMajorVersion = 3;

static_assert(sizeof(KernelState) <=
                  (MemoryLayout::kResidentParagraphsEms - MemoryLayout::kPspParagraphs) * 16u,
              "the kernel's state must fit its resident part");

// The call block's four words at DS:BX of a kernel call.
enum BlockWord : uint16_t { kFunction = 0, kArg1 = 2, kArg2 = 4, kResult = 6 };

int16_t readWord(const Machine& m, const Registers& r, BlockWord w) {
  return int16_t(m.memory().read16(r.ds, uint16_t(r.bx + w)));
}

void writeWord(Machine& m, const Registers& r, BlockWord w, int16_t v) {
  m.memory().write16(r.ds, uint16_t(r.bx + w), uint16_t(v));
}

// A FixedString in the data segment: a length byte, then the characters.
std::string readText(const Machine& m, uint16_t segment, uint16_t offset) {
  uint8_t length = m.memory().read8(segment, offset);
  std::string s;
  for (uint16_t i = 0; i < length; ++i) s.push_back(char(m.memory().read8(segment, uint16_t(offset + 1 + i))));
  return s;
}

}  // namespace

ResidentKernel::ResidentKernel(Machine& m, KernelSettings settings)
    : m_(m), settings_(settings), stacks_(settings.programStackBytes) {
  registerHandlers();
  deadlineId_ = m_.wakeDeadlines().add("veldrix kernel", [this](int64_t) { return nextWakeMs(); });
}

ResidentKernel::~ResidentKernel() { m_.wakeDeadlines().remove(deadlineId_); }

int64_t ResidentKernel::nextWakeMs() {
  constexpr int64_t kNever = machine::WakeDeadlines::kNever;
  if (!state_ || !state_->installed || state_->phase == KernelPhase::Awake) return kNever;
  const KernelState& s = *state_;
  const machine::Memory& mem = m_.memory();
  // Whatever the timer hook counts or waits for needs every tick.
  if (s.popupRequested || s.quietTicks != 0 ||
      mem.read16(bda::kSegment, bda::kKeyBufferLastSlot) == kExternalRequest)
    return m_.nextTickMs();
  if (!(s.alarmBits & alarm::kArmed) || (s.alarmBits & alarm::kFired)) return kNever;
  if (s.alarmBits & alarm::kDatePassed) return m_.nextTickMs();
  // Not today (as far as the kernel knows): only a DOS call can change
  // that, and a DOS call is a wake of its own.
  if (!(s.alarmBits & alarm::kDateReached)) return kNever;
  uint32_t tick = firstTickOfMinute(s.watchMinutes);
  if (tick >= bda::kTicksPerDay) return kNever;
  return std::max(m_.tickStartMs(tick), m_.nextTickMs());
}

void ResidentKernel::registerHandlers() {
  auto reg = [this](const char* name, void (ResidentKernel::*f)(Registers&)) {
    return m_.registerHandler(name, [this, f](Registers& r) { (this->*f)(r); });
  };
  handlers_.keyboard = reg("veldrix keyboard", &ResidentKernel::onKeyboard);
  handlers_.timer = reg("veldrix timer", &ResidentKernel::onTimerTick);
  handlers_.dosIdle = reg("veldrix dos idle", &ResidentKernel::onDosIdle);
  handlers_.biosDisk = m_.registerHandler(
      "veldrix disk 13h", [this](Registers& r) { onDiskCall(&KernelState::previousInt13, r); });
  handlers_.diskRead = m_.registerHandler(
      "veldrix disk 25h", [this](Registers& r) { onDiskCall(&KernelState::previousInt25, r); });
  handlers_.diskWrite = m_.registerHandler(
      "veldrix disk 26h", [this](Registers& r) { onDiskCall(&KernelState::previousInt26, r); });
  handlers_.dosCall = reg("veldrix dos", &ResidentKernel::onDosCall);
  handlers_.dosFilter = m_.registerHandler("veldrix dos filter",
                                           [this](Registers& r) { popupDosFilter(m_, state(), r); });
  handlers_.criticalError = m_.registerHandler("veldrix critical error",
                                               [this](Registers& r) { onCriticalError(state(), r); });
  handlers_.breakKey = reg("veldrix break", &ResidentKernel::onBreak);
  handlers_.kernelCall = reg("veldrix kernel call", &ResidentKernel::onKernelCall);
  handlers_.armAlarm = reg("veldrix arm alarm", &ResidentKernel::onArmAlarm);
  handlers_.disarmAlarm = reg("veldrix disarm alarm", &ResidentKernel::onDisarmAlarm);
}

MemoryLayout ResidentKernel::layoutFor(uint16_t psp) const {
  MemoryLayout l;
  l.psp = psp;
  l.codeParagraphs = settings_.codeParagraphs;
  return l;
}

KernelState& ResidentKernel::state() {
  if (!state_) throw std::logic_error("the kernel has not started");
  return *state_;
}

void ResidentKernel::kernelStart(core::Program& program, std::function<void()> programLogic) {
  uint16_t psp = machine::dos::getPsp(m_);
  layout_ = layoutFor(psp);
  if (program.data.segment() != layout_.dataSegment())
    throw std::logic_error("the program's data segment is not where the kernel lays it out");
  state_ = new (m_.memory().at(layout_.kernelSegment(), 0)) KernelState{};
  state_->ownPsp = psp;
  startUp(m_, *state_, layout_);
  program.data.get<KernelEntries>() = {handlers_.kernelCall, handlers_.armAlarm, handlers_.disarmAlarm};
  stacks_.start(std::move(programLogic));
  if (stacks_.programEnded()) programEnded();
}

void ResidentKernel::programEnded() {
  KernelState& s = state();
  if (s.phase == KernelPhase::Awake && !(s.interruptedContext.flags & Registers::kInterrupt)) m_.cli();
  if (std::exception_ptr e = stacks_.takeEnding()) std::rethrow_exception(e);
  throw machine::ProgramExit{0};
}

// --- the program logic's entries

void ResidentKernel::onKernelCall(Registers& r) {
  KernelState& s = state();
  uint16_t function = uint16_t(readWord(m_, r, kFunction));
  if (function == Activate) {
    KernelCallBlock block{readWord(m_, r, kFunction), readWord(m_, r, kArg1), readWord(m_, r, kArg2),
                          readWord(m_, r, kResult)};
    activate(r, block);
    return;
  }
  int16_t code = result::kNotOffered;
  if (function == UseDiskSwap && !s.installed) {
    if (s.dosMajor < kLowestMajorVersion)
      code = result::kDosTooOld;
    else
      code = prepareDiskSwap(m_, s, readText(m_, r.ds, uint16_t(readWord(m_, r, kArg2))),
                             uint32_t(layout_.fullParagraphs(MemoryLayout::kDefaultScreenWords) -
                                      MemoryLayout::kResidentParagraphsDisk) * 16u);
  }
  writeWord(m_, r, kResult, code);
}

void ResidentKernel::activate(Registers& r, KernelCallBlock& block) {
  KernelState& s = state();
  if (!s.installed) {
    int16_t code = install(m_, s, layout_, block, handlers_, r);
    if (code != result::kOk) {
      writeWord(m_, r, kResult, code);
      return;
    }
  } else {
    beginPopDown(m_, s, r);
  }
  stacks_.toInterrupted();
  // Woken: the image is back, the program logic runs again.
  m_.sti();
  writeWord(m_, r, kArg1, s.videoMode);
  writeWord(m_, r, kArg2, s.wakeReason);
  writeWord(m_, r, kResult, int16_t(s.dosBusy));
}

void ResidentKernel::onArmAlarm(Registers& r) {
  KernelState& s = state();
  auto word = [&](uint16_t i) { return int16_t(m_.memory().read16(r.ds, uint16_t(r.bx + 2 * i))); };
  storeAlarm(s, word(0), word(1), word(2), word(3));
  if (s.dosBusy == 0) {
    machine::dos::Date d = machine::dos::getDate(m_);
    compareAlarmDate(s, d.month, d.day);
  } else {
    s.alarmBits |= alarm::kDateReached;
  }
  s.alarmBits |= alarm::kArmed;
}

void ResidentKernel::onDisarmAlarm(Registers&) { forgetAlarm(state()); }

// --- the hooks

void ResidentKernel::requestPopUp(uint8_t reason) {
  KernelState& s = state();
  s.wakeReason = reason;
  s.popupRequested = 1;
  if (s.phase == KernelPhase::Asleep) s.phase = KernelPhase::Pending;
}

bool ResidentKernel::mayPopUp() const {
  return state_->popupRequested &&
         (state_->phase == KernelPhase::Asleep || state_->phase == KernelPhase::Pending);
}

uint8_t ResidentKernel::inDosCount() const {
  return m_.memory().read8(state_->indosAddress.segment, state_->indosAddress.offset);
}

void ResidentKernel::onKeyboard(Registers& r) {
  KernelState& s = state();
  machine::Memory& mem = m_.memory();
  uint16_t tailBefore = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  m_.callFar(s.previousInt9, r);
  if (!hotKeyStruck(mem, s)) return;
  if (s.quietTicks != 0) return;  // the key stays for the interrupted program
  bool enabled = m_.interruptsEnabled();
  m_.cli();
  removeHotKey(mem, tailBefore);
  requestPopUp(uint8_t(WakeReason::HotKey));
  if (enabled) m_.sti();
}

void ResidentKernel::onTimerTick(Registers& r) {
  KernelState& s = state();
  machine::Memory& mem = m_.memory();
  m_.callFar(s.previousInt8, r);
  if (s.quietTicks != 0) --s.quietTicks;

  bool bufferEmpty = mem.read16(bda::kSegment, bda::kKeyBufferHead) == mem.read16(bda::kSegment, bda::kKeyBufferTail);
  if (mem.read16(bda::kSegment, bda::kKeyBufferLastSlot) == kExternalRequest && bufferEmpty && s.quietTicks == 0) {
    mem.write16(bda::kSegment, bda::kKeyBufferLastSlot, kExternalRequestTaken);
    requestPopUp(uint8_t(WakeReason::ExternalRequest));
  }
  noteMidnight(s, mem.read16(bda::kSegment, bda::kTickCountHigh));
  if (s.quietTicks == 0 && alarmDue(s, mem.read32(bda::kSegment, bda::kTickCount))) {
    requestPopUp(uint8_t(WakeReason::Alarm));
    s.alarmBits |= alarm::kFired;
  }

  if (!mayPopUp()) return;
  if (inDosCount() == 0) return popUp(r);
  if (++s.dosWaitTicks < kDosBusyTicks) return;
  s.dosBusy = 1;
  popUp(r);
}

void ResidentKernel::onDosIdle(Registers& r) {
  KernelState& s = state();
  m_.callFar(s.previousInt28, r);
  if (!mayPopUp()) return;
  if (inDosCount() <= 1) {
    s.dosBusy = 0;
    s.fromIdle = 1;
  } else {
    s.dosBusy = 1;
  }
  popUp(r);
}

void ResidentKernel::onDiskCall(machine::FarPtr KernelState::*previous, Registers& r) {
  KernelState& s = state();
  // Restored, not cleared: a DOS disk call runs BIOS disk calls inside.
  struct Busy {
    KernelState& s;
    uint8_t before;
    ~Busy() { s.diskBusy = before; }
  } busy{s, s.diskBusy};
  s.diskBusy = 1;
  m_.callFar(s.*previous, r);
}

void ResidentKernel::onDosCall(Registers& r) {
  KernelState& s = state();
  if (s.alarmBits & alarm::kArmed) {
    if (r.ah() == 0x2B) {
      compareAlarmDate(s, r.dh(), r.dl());
    } else if (s.midnightBits & midnight::kDateRefreshPending) {
      s.midnightBits &= uint8_t(~midnight::kDateRefreshPending);
      machine::dos::Date date = machine::dos::getDateFrom(m_, s.previousInt21);
      compareAlarmDate(s, date.month, date.day);
    }
  }
  m_.callFar(s.previousInt21, r);
}

void ResidentKernel::onBreak(Registers&) { beep(m_); }

// --- the switch between the two worlds

void ResidentKernel::popUp(Registers& r) {
  KernelState& s = state();
  if (!beginPopUp(m_, s, handlers_, r)) return;
  s.phase = KernelPhase::Awake;
  stacks_.toProgram();
  if (stacks_.programEnded()) programEnded();
  // The program logic called Activate: the rest of the pop-down runs here,
  // where the interrupted program's frames are.
  finishPopDown(m_, s);
}

}  // namespace kernel
