#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include <ucontext.h>

namespace kernel {

// The two worlds of a resident program, taking turns on one thread the way
// a TSR switches stacks: the interrupted program (the host's event loop, a
// test's scripted program) runs on the process's own stack, the program
// logic on a stack of its own, made once.  Nothing runs on both at once:
// toProgram() suspends the interrupted side until the program side calls
// toInterrupted(), and the other way round.  The C++ frames of the side
// that waits (a DOS console read inside INT 21h, the program's pending
// Activate call) are simply suspended.
//
// An exception that ends the program logic (its end, a finished test
// script) cannot cross stacks; it is carried over and handed to the
// interrupted side by takeEnding().
class StackSwitch {
 public:
  static constexpr size_t kDefaultStackBytes = size_t(2) << 20;

  explicit StackSwitch(size_t stackBytes = kDefaultStackBytes);
  // A program side still suspended is unwound first, so that its frames
  // release what they hold: toInterrupted() throws there, and the program
  // logic must let that pass (no catch (...) that carries on).
  ~StackSwitch();
  StackSwitch(const StackSwitch&) = delete;
  StackSwitch& operator=(const StackSwitch&) = delete;

  // From the interrupted side: begins running body on the program stack;
  // returns when the program side switches back or body ends.
  void start(std::function<void()> body);
  // From the interrupted side: resumes the program side.
  void toProgram();
  // From the program side: resumes the interrupted side; returns when it
  // resumes the program side again.
  void toInterrupted();

  bool started() const { return started_; }
  bool programEnded() const { return ended_; }
  bool onProgramSide() const { return onProgramSide_; }
  // How the program logic ended (null when it simply returned); taken once.
  std::exception_ptr takeEnding();

 private:
  struct Unwind {};
  static void trampoline(unsigned high, unsigned low);
  void run();

  size_t stackBytes_;
  std::unique_ptr<char[]> stack_;
  ucontext_t interrupted_{};
  ucontext_t program_{};
  std::function<void()> body_;
  std::exception_ptr ending_;
  bool started_ = false;
  bool ended_ = false;
  bool onProgramSide_ = false;
  bool unwinding_ = false;
  // Where the interrupted side's stack lies, learnt at each switch (for
  // the address sanitizer's bookkeeping of the two stacks).
  const void* interruptedBottom_ = nullptr;
  size_t interruptedSize_ = 0;
};

}  // namespace kernel
