#include "kernel/stack_switch.h"

#include <cstdint>
#include <stdexcept>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#define VELDRIX_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDRIX_ASAN_FIBERS 1
#endif
#endif

#ifdef VELDRIX_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace kernel {

namespace {

// The address sanitizer keeps one shadow stack per real stack; it must be
// told about every switch, or it reports the other stack's frames as
// errors.  Without it these do nothing.
void startSwitch(void** fakeStackSave, const void* bottom, size_t size) {
#ifdef VELDRIX_ASAN_FIBERS
  __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#else
  (void)fakeStackSave, (void)bottom, (void)size;
#endif
}

void finishSwitch(void* fakeStack, const void** oldBottom, size_t* oldSize) {
#ifdef VELDRIX_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#else
  (void)fakeStack, (void)oldBottom, (void)oldSize;
#endif
}

}  // namespace

StackSwitch::StackSwitch(size_t stackBytes) : stackBytes_(stackBytes), stack_(new char[stackBytes]) {}

StackSwitch::~StackSwitch() {
  // The program side's frames unwind on their own stack and the exception
  // that does it is caught there, so this works even while the interrupted
  // side is itself unwinding.
  if (started_ && !ended_ && !onProgramSide_) {
    unwinding_ = true;
    toProgram();
  }
}

void StackSwitch::trampoline(unsigned high, unsigned low) {
  auto* self = reinterpret_cast<StackSwitch*>((uintptr_t(high) << 32) | uintptr_t(low));
  self->run();
}

void StackSwitch::run() {
  finishSwitch(nullptr, &interruptedBottom_, &interruptedSize_);
  onProgramSide_ = true;
  try {
    body_();
  } catch (const Unwind&) {
    // The owner is going away; nothing to hand over.
  } catch (...) {
    ending_ = std::current_exception();
  }
  ended_ = true;
  onProgramSide_ = false;
  // This stack is finished: leave it for good (the sanitizer drops its
  // fake frames when told there is no coming back).
  startSwitch(nullptr, interruptedBottom_, interruptedSize_);
  setcontext(&interrupted_);
}

void StackSwitch::start(std::function<void()> body) {
  if (started_) throw std::logic_error("the program logic runs already");
  body_ = std::move(body);
  if (getcontext(&program_) != 0) throw std::system_error(errno, std::generic_category(), "getcontext");
  program_.uc_stack.ss_sp = stack_.get();
  program_.uc_stack.ss_size = stackBytes_;
  program_.uc_link = nullptr;
  uintptr_t self = reinterpret_cast<uintptr_t>(this);
  makecontext(&program_, reinterpret_cast<void (*)()>(&StackSwitch::trampoline), 2,
              unsigned(self >> 32), unsigned(self & 0xFFFFFFFFu));
  started_ = true;
  void* fake = nullptr;
  startSwitch(&fake, stack_.get(), stackBytes_);
  swapcontext(&interrupted_, &program_);
  finishSwitch(fake, nullptr, nullptr);
}

void StackSwitch::toProgram() {
  if (!started_ || ended_) throw std::logic_error("no program logic to resume");
  if (onProgramSide_) throw std::logic_error("already on the program's stack");
  void* fake = nullptr;
  startSwitch(&fake, stack_.get(), stackBytes_);
  swapcontext(&interrupted_, &program_);
  finishSwitch(fake, nullptr, nullptr);
}

void StackSwitch::toInterrupted() {
  if (!onProgramSide_) throw std::logic_error("not on the program's stack");
  onProgramSide_ = false;
  void* fake = nullptr;
  startSwitch(&fake, interruptedBottom_, interruptedSize_);
  swapcontext(&program_, &interrupted_);
  finishSwitch(fake, &interruptedBottom_, &interruptedSize_);
  onProgramSide_ = true;
  if (unwinding_) throw Unwind{};
}

std::exception_ptr StackSwitch::takeEnding() {
  std::exception_ptr e = ending_;
  ending_ = nullptr;
  return e;
}

}  // namespace kernel
