#include "pc/hardware/machine.h"

#include <algorithm>
#include <chrono>
#include <ratio>
#include <stdexcept>

#include "pc/abi/bios_data_area.h"

namespace machine {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// The timer's ticks, kTicksPerDay to a day.
using BiosTicks = std::chrono::duration<int64_t, std::ratio<86400, bda::kTicksPerDay>>;

// The ticks that have begun by this millisecond.
int64_t ticksSinceDayZero(int64_t ms) { return std::chrono::floor<BiosTicks>(std::chrono::milliseconds(ms)).count(); }

// What IRET puts back, on return and on unwinding alike.
class FlagOnReturn {
 public:
  FlagOnReturn(bool& flag, bool value) : flag_(flag), value_(value) {}
  FlagOnReturn(const FlagOnReturn&) = delete;
  FlagOnReturn& operator=(const FlagOnReturn&) = delete;
  ~FlagOnReturn() { flag_ = value_; }

 private:
  bool& flag_;
  bool value_;
};

class ServiceEndsOnReturn {
 public:
  ServiceEndsOnReturn(uint8_t& inService, uint8_t bit) : inService_(inService), bit_(bit) {}
  ServiceEndsOnReturn(const ServiceEndsOnReturn&) = delete;
  ServiceEndsOnReturn& operator=(const ServiceEndsOnReturn&) = delete;
  ~ServiceEndsOnReturn() { inService_ &= uint8_t(~bit_); }

 private:
  uint8_t& inService_;
  uint8_t bit_;
};

// The first millisecond at which ticksSinceDayZero reaches `ticks`.
int64_t msOfTicks(int64_t ticks) { return std::chrono::ceil<std::chrono::milliseconds>(BiosTicks(ticks)).count(); }

}  // namespace

Machine::Machine(Clock& clock) : clock_(clock), ports_(clock) {
  FarPtr iret = registerHandler("iret", [](Registers&) {});
  for (int n = 0; n < 256; ++n) setVector(uint8_t(n), iret);
  ports_.onPicMaskChanged([this] { deliverPending(); });
  ports_.onEndOfInterrupt([this] { endOfInterrupt(); });
  deliveredTicks_ = ticksSinceDayZero(clock_.nowMs());
  memory_.write32(bda::kSegment, bda::kTickCount, ticksNow());
}

FarPtr Machine::registerHandler(std::string_view name, Handler h) {
  uint16_t off = uint16_t(kFirstHandlerOffset + handlers_.size() * 4);
  if (off < kFirstHandlerOffset) throw std::length_error("handler area full");
  handlers_.push_back(std::move(h));
  handlerNames_.emplace_back(name);
  memory_.write8(kHandlerSegment, off, kIretOpcode);
  return FarPtr{off, kHandlerSegment};
}

bool Machine::isHandler(FarPtr p) const {
  if (p.segment != kHandlerSegment || p.offset < kFirstHandlerOffset) return false;
  size_t i = (p.offset - kFirstHandlerOffset) / 4;
  return (p.offset - kFirstHandlerOffset) % 4 == 0 && i < handlers_.size();
}

std::string Machine::handlerName(FarPtr p) const {
  return isHandler(p) ? handlerNames_[(p.offset - kFirstHandlerOffset) / 4] : std::string();
}

FarPtr Machine::vector(uint8_t n) const { return memory_.readFar(0, uint16_t(n * 4)); }

void Machine::setVector(uint8_t n, FarPtr p) { memory_.writeFar(0, uint16_t(n * 4), p); }

void Machine::interrupt(uint8_t n, Registers& r) {
  ++interruptCounts_[n];
  // Software interrupts run as if their handler enabled interrupts at once
  // (DOS and the BIOS do); IRET gives the caller its own flag back, also
  // when the handler leaves by an exception.
  {
    FlagOnReturn iret(interruptsEnabled_, interruptsEnabled_);
    callFar(vector(n), r);
  }
  if (interruptsEnabled_) deliverPending();
}

void Machine::callFar(FarPtr target, Registers& r) {
  if (!isHandler(target)) return;
  // Copy: a handler may register others while it runs.
  Handler h = handlers_[(target.offset - kFirstHandlerOffset) / 4];
  h(r);
}

void Machine::sti() {
  interruptsEnabled_ = true;
  deliverPending();
}

void Machine::raiseIrq(int irq) {
  pendingIrqs_ |= uint8_t(1u << irq);
  deliverPending();
}

void Machine::endOfInterrupt() {
  for (int irq = 0; irq < 8; ++irq) {
    if (inService_ & (1u << irq)) {
      inService_ &= uint8_t(~(1u << irq));
      break;
    }
  }
  deliverPending();
}

void Machine::deliverPending() {
  while (interruptsEnabled_) {
    int irq = -1;
    for (int i = 0; i < 2; ++i) {
      uint8_t bit = uint8_t(1u << i);
      if (inService_ & uint8_t((bit << 1) - 1)) break;  // same or higher priority busy
      if ((pendingIrqs_ & bit) && !(ports_.picMask() & bit)) {
        irq = i;
        break;
      }
    }
    if (irq < 0) return;
    uint8_t bit = uint8_t(1u << irq);
    pendingIrqs_ &= uint8_t(~bit);
    inService_ |= bit;
    interruptsEnabled_ = false;
    // IRET: the interrupted code had interrupts enabled.  A handler that
    // never acknowledged the controller, or left by an exception, must not
    // block it for good.
    FlagOnReturn iret(interruptsEnabled_, true);
    ServiceEndsOnReturn served(inService_, bit);
    Registers r;
    interrupt(uint8_t(8 + irq), r);
  }
}

void Machine::waitForEvent(int64_t untilMs) {
  if (!source_) throw std::logic_error("nothing drives the machine");
  source_->waitForEvents(*this, std::min(untilMs, deadlines_.earliest(clock_.nowMs())), WaitKind::Input);
}

void Machine::delayMs(int64_t ms) {
  int64_t until = clock_.nowMs() + ms;
  while (clock_.nowMs() < until) {
    if (!source_) throw std::logic_error("nothing drives the machine");
    source_->waitForEvents(*this, until, WaitKind::Delay);
  }
}

void Machine::pollEvents() {
  if (!source_) throw std::logic_error("nothing drives the machine");
  source_->waitForEvents(*this, clock_.nowMs(), WaitKind::Delay);
}

uint32_t Machine::ticksNow() {
  int64_t now = clock_.nowMs();
  int64_t ms = now % kMsPerDay;
  if (ms < 0) ms += kMsPerDay;
  return uint32_t(ms * bda::kTicksPerDay / kMsPerDay);
}

uint32_t Machine::deliveredTick() const {
  int64_t t = deliveredTicks_ % int64_t(bda::kTicksPerDay);
  return uint32_t(t < 0 ? t + int64_t(bda::kTicksPerDay) : t);
}

int64_t Machine::nextTickMs() { return msOfTicks(ticksSinceDayZero(clock_.nowMs()) + 1); }

int64_t Machine::tickStartMs(uint32_t tick) {
  int64_t now = ticksSinceDayZero(clock_.nowMs());
  return msOfTicks(now - int64_t(ticksNow()) + tick);
}

void Machine::clockWasSet() { deliveredTicks_ = ticksSinceDayZero(clock_.nowMs()); }

void Machine::catchUpTimer() {
  int64_t target = ticksSinceDayZero(clock_.nowMs());
  if (target < deliveredTicks_) {
    // The clock was set back (DOS set date or time): count from there.
    deliveredTicks_ = target;
    return;
  }
  if (target - deliveredTicks_ > kMostReplayedTicks) deliveredTicks_ = target - kMostReplayedTicks;
  // The cursor is the member, not a local: a tick may pop a program up,
  // whose own waits catch up from where this left off; once it sleeps
  // again there is nothing old left to replay here.
  while (deliveredTicks_ < target) {
    ++deliveredTicks_;
    raiseIrq(0);
    target = std::max(target, ticksSinceDayZero(clock_.nowMs()));
    if (target < deliveredTicks_) return;
  }
}

}  // namespace machine
