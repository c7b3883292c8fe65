#pragma once
#include "platform/clock_ops.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace machine { class Machine; }

namespace platform {

// Every operation the program logic uses on the machine, in one place.
struct Platform {
  explicit Platform(machine::Machine& m)
      : machine(m), keyboard(m), screen(m), speaker(m), clock(m), files(m) {}

  machine::Machine& machine;
  Keyboard keyboard;
  Screen screen;
  Speaker speaker;
  ClockOps clock;
  Files files;
  Printer printer{machine};
};

}  // namespace platform
