#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/popup_command.h"
#include "app/emergency_copy.h"
#include "app/ics_command.h"
#include "app/program_arguments.h"
#include "app/resident_session.h"
#include "app/start_environment.h"
#include "core/program.h"
#include "commands/main_loop.h"
#include "commands/program_start.h"
#include "host/terminal/host_settings.h"
#include "host/terminal/key_handover.h"
#include "host/terminal/signal_exit.h"
#include "host/terminal/terminal_host.h"
#include "kernel/kernel_start.h"
#include "kernel/resident_kernel.h"
#include "pc/hardware/clock.h"
#include "pc/hardware/clock_setting.h"
#include "pc/pc.h"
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

// The usage in one write where the pipe takes it, so that a reader that
// stops after its first line (veldrix --help | head -1) leaves no second
// write to fail.
void printWhole(const std::string& text) {
  std::fflush(stdout);
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The lock's password and the user's text never go into a core file.
  prctl(PR_SET_DUMPABLE, 0);
  // --help, --version and refused command lines never touch the terminal.
  const app::StartRequest request = app::readArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (request.action) {
    case app::StartAction::ShowHelp:
      printWhole(app::usageText());
      return app::exit_code::kNormal;
    case app::StartAction::ShowVersion:
      std::fputs(app::versionText().c_str(), stdout);
      return app::exit_code::kNormal;
    case app::StartAction::Refuse:
      std::fprintf(stderr, "%s\n", request.message.c_str());
      return request.exitCode;
    case app::StartAction::RequestPopUp:
      return app::requestPopUp(request.popupPid);
    case app::StartAction::ImportIcs:
      return app::importIcs(request);
    case app::StartAction::ExportIcs:
      return app::exportIcs(request);
    case app::StartAction::Run:
      break;
  }
  // The DOS command tail: the arguments joined by blanks.
  const std::string& commandTail = request.commandTail;

  machine::HostClock clock;
  try {
    machine::startClockFromEnvironment(clock, std::getenv("VELDRIX_CLOCK"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veldrix: %s\n", e.what());
    return 1;
  }
  const machine::PcSettings settings = machine::PcSettings::fromEnvironment();
  // Under a DOS too old the kernel's start-up would only print its refusal
  // on the simulated screen, which the terminal drops at exit: refuse here,
  // where the shell shows it.
  if (settings.dos.versionMajor < kernel::kLowestDosMajor) {
    std::fprintf(stderr, "%s\n", kernel::kOldDosText);
    return app::exit_code::kOptionRefused;
  }
  machine::Pc pc(clock, settings);
  // FILE and the user's data folder reach the program through its DOS
  // environment.
  const app::StartEnvironment environment =
      app::startEnvironment(pc.dos.fileSystem(), request.file,
                            app::userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), std::getenv("HOME"));
  if (!environment.refusal.empty()) {
    std::fprintf(stderr, "veldrix: %s\n", environment.refusal.c_str());
    return app::exit_code::kUnusableCommandLine;
  }
  platform::Platform platform(pc.machine);
  auto programLogic = [](core::Program& program) {
    commands::startUp(program);
    commands::mainLoop(program);
  };
  int code = 0;
  // Kept past the try: a signal, a lost terminal or an internal error
  // still finds the text in the program's memory and saves a copy.
  std::unique_ptr<kernel::ResidentKernel> residentKernel;
  std::optional<core::Program> program;
  auto rescueText = [&] {
    if (!program) return;
    if (auto path = app::writeEmergencyCopy(*program, pc.dos, std::getenv("HOME")))
      std::fprintf(stderr, "Veldrix: unsaved text written to %s\n", path->c_str());
  };
  try {
    // Resident in a terminal: over the user's shell.
    if (request.resident && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
      return app::runResident(pc, platform, programPath(pc), commandTail, environment.variables, programLogic);
    host::terminal::TerminalHost terminal(pc);
    // DOS starts the program at the kernel's start-up routine, which runs
    // the program logic on its own stack in the program's memory block.
    uint16_t psp = pc.dos.loadProgram(programPath(pc), commandTail, environment.variables);
    residentKernel = std::make_unique<kernel::ResidentKernel>(pc.machine);
    program.emplace(platform, residentKernel->layoutFor(psp).dataSegment());
    residentKernel->kernelStart(*program, [&] { programLogic(*program); });
  } catch (const machine::ProgramExit& e) {
    code = e.code;
    // Keys left for the DOS prompt (Alt-5, a program started from the list)
    // go to the shell the program was started from; the terminal is
    // restored by now.
    if (auto command = host::terminal::pendingCommand(pc))
      host::terminal::handOver(*command, host::terminal::HostSettings::fromEnvironment().handOverByPrinting);
  } catch (const host::terminal::SignalExit& e) {
    // The terminal is restored by now; end the way the signal asked.
    rescueText();
    host::terminal::endBySignal(e.signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veldrix: %s\n", e.what());
    rescueText();
    code = 1;
  }
  return code;
}
