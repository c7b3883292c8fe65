#include <cstdio>
#include <exception>
#include <string>

#include "core/program.h"
#include "editor/main_loop.h"
#include "editor/start_up.h"
#include "host/terminal/signal_exit.h"
#include "host/terminal/terminal_host.h"
#include "platform/machine/clock.h"
#include "platform/machine/pc.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  // The DOS command tail: the arguments joined by blanks.
  std::string commandTail;
  for (int i = 1; i < argc; ++i) commandTail += (i > 1 ? " " : "") + std::string(argv[i]);

  machine::HostClock clock;
  machine::Pc pc(clock, machine::PcSettings::fromEnvironment());
  platform::Platform platform(pc.machine);
  int code = 0;
  try {
    host::terminal::TerminalHost terminal(pc);
    core::Program program(platform, 0x2000);
    editor::startUp(program);
    editor::mainLoop(program);
  } catch (const machine::ProgramExit& e) {
    code = e.code;
  } catch (const host::terminal::SignalExit& e) {
    // The terminal is restored by now; end the way the signal asked.
    host::terminal::endBySignal(e.signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veldrix: %s\n", e.what());
    code = 1;
  }
  return code;
}
