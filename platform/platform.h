#pragma once
#include "platform/clock_ops.h"
#include "platform/files.h"
#include "platform/kernel_calls.h"
#include "platform/keyboard.h"
#include "platform/notifier.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/random_numbers.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace machine {
class Machine;
class Memory;
}  // namespace machine

namespace platform {

// Every operation the program logic uses on the machine, in one place.
// The machine itself stays behind them: a test that needs it takes it
// from its own fixture.
class Platform {
 public:
  explicit Platform(machine::Machine& m);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The memory the program's data segment lives in.
  machine::Memory& memory();

  Keyboard keyboard;
  Screen screen;
  Speaker speaker;
  ClockOps clock;
  Files files;
  Printer printer;
  Notifier notifier;
  Process process;
  KernelCalls kernel;
  RandomNumbers random;

 private:
  machine::Machine& machine_;
};

}  // namespace platform
