#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "core/program.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_up.h"
#include "host/terminal/signal_exit.h"
#include "host/terminal/terminal_host.h"
#include "kernel/resident_kernel.h"
#include "platform/machine/clock.h"
#include "platform/machine/pc.h"
#include "platform/platform.h"

namespace {

// The program's own DOS path, so that its data files are found beside it.
std::string programPath(machine::Pc& pc) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error)
    if (auto dos = pc.dos.fileSystem().dosPathOf(exe.string())) return *dos;
  return "C:\\VELDRIX.EXE";
}

}  // namespace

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
    // DOS starts the program at the kernel's start-up routine, which runs
    // the program logic on its own stack in the program's memory block.
    uint16_t psp = pc.dos.loadProgram(programPath(pc), commandTail);
    kernel::ResidentKernel residentKernel(pc.machine);
    core::Program program(platform, residentKernel.layoutFor(psp).dataSegment());
    residentKernel.kernelStart(program, [&] {
      editor::commands::startUp(program);
      editor::commands::mainLoop(program);
    });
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
