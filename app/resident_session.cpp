#include "app/resident_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "app/emergency_copy.h"
#include "app/instance_record.h"
#include "app/swap_failure.h"
#include "core/program.h"
#include "host/shell/batch_command.h"
#include "host/shell/console_bridge.h"
#include "host/shell/hot_keys.h"
#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"
#include "host/shell/shell_ended.h"
#include "host/shell/shell_host.h"
#include "host/terminal/signal_exit.h"
#include "kernel/resident_kernel.h"
#include "pc/pc.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int kStatusRow = 24;  // 0-based row 25
// What the start-up writes on row 25 of a program that goes to sleep at
// once; fixed, whatever the hot key.
constexpr char kResidentMessage[] = "Press Ctrl-Alt-E to pop up Veldrix.";
constexpr int kColumns = 80;
// The terminal the shell sees is libvterm's, an xterm of 256 colours.
constexpr char kShellTerminal[] = "TERM=xterm-256color";
constexpr int kSwapFailedStatus = 1;

// The status row as the program left it: the resident message.
std::string statusRowText(machine::Pc& pc) {
  const uint8_t* cells = pc.video.visibleCells();
  std::string row;
  for (int c = 0; c < kColumns; ++c) {
    uint8_t ch = cells[(kStatusRow * kColumns + c) * 2];
    row.push_back(ch >= 0x20 && ch < 0x7F ? char(ch) : ' ');
  }
  size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The swap files: the user's text in clear, so for the user alone, and
// gone when the session is.
void forEachSwapFile(machine::Pc& pc, kernel::KernelState& s, const std::function<void(const std::string&)>& f) {
  for (const char* name : {s.imageFileName, s.memoryFileName}) {
    if (!*name) continue;
    machine::ResolvedPath r = pc.dos.fileSystem().resolve(name);
    if (r.error == 0 && r.exists) f(r.hostPath);
  }
}

// New files are the user's alone while this lives.
class PrivateFiles {
 public:
  PrivateFiles() : mask_(umask(077)) {}
  ~PrivateFiles() { umask(mask_); }
  PrivateFiles(const PrivateFiles&) = delete;
  PrivateFiles& operator=(const PrivateFiles&) = delete;

 private:
  mode_t mask_;
};

}  // namespace

int runResident(machine::Pc& pc, platform::Platform& platform, const std::string& programPath,
                const std::string& commandTail, const std::vector<std::string>& variables,
                const std::function<void(core::Program&)>& programLogic) {
  // What runs killed outright left: gone before this one adds its own.
  const std::optional<std::string> privateDir = shell::popupDirectory(true);
  std::optional<InstanceRecord> record;
  if (privateDir) {
    InstanceRecord::removeDeadInstances(*privateDir);
    record.emplace(*privateDir, getpid());
  }
  shell::BatchCommand batch;
  if (record) record->add(batch.directory());
  std::optional<std::string> emergencyPath;
  std::optional<shell::ShellEnded> end;
  bool swapFailed = false;
  {
    kernel::ResidentKernel* kernelSeen = nullptr;
    core::Program* programSeen = nullptr;
    shell::ShellHostOptions options;
    options.command.environment = {batch.pathSetting(std::getenv("PATH")), kShellTerminal};
    options.programAwake = [&] { return kernelSeen && kernelSeen->programAwake(); };
    options.onSessionEnd = [&] {
      if (programSeen) emergencyPath = writeEmergencyCopy(*programSeen, pc.dos, std::getenv("HOME"));
    };
    shell::ShellHost host(pc, std::move(options));
    host.provideBatchCommand(&batch);
    // Without a private place for the socket the session runs on, only
    // without --popup, and says so.
    std::unique_ptr<shell::PopupServer> popups;
    std::string popupTrouble = "no private directory for its socket";
    if (privateDir) {
      try {
        popups = std::make_unique<shell::PopupServer>(shell::popupSocketPath(*privateDir, getpid()), getuid());
        record->add(popups->path());
        host.listenForPopups(popups.get());
      } catch (const std::exception& e) {
        popupTrouble = e.what();
      }
    }

    uint16_t psp = pc.dos.loadProgram(programPath, commandTail, variables);
    kernel::ResidentKernel residentKernel(pc.machine);
    core::Program program(platform, residentKernel.layoutFor(psp).dataSegment());
    kernelSeen = &residentKernel;
    programSeen = &program;
    try {
      {
        // Swap files are made and filled during the installation.
        PrivateFiles during;
        residentKernel.kernelStart(program, [&] { programLogic(program); });
      }
      kernel::KernelState& state = residentKernel.state();
      forEachSwapFile(pc, state, [&](const std::string& p) {
        chmod(p.c_str(), 0600);
        if (record) record->add(p);
      });

      // Resident: DOS is back at its prompt, which is the user's shell.
      // The resident message, where the user sees it (row 25 belongs to the
      // shell now); a program that went resident later has its status line
      // there instead, which is not shown again.
      if (statusRowText(pc) == kResidentMessage) host.announce(kResidentMessage);
      const shell::HotKey hotKey{uint8_t(state.hotKeyShift & 0x0F), uint8_t(state.hotKeyScan)};
      host.setHotKey(hotKey);
      if (auto warning = shell::hotKeyWarning(hotKey))
        host.announce(*warning);
      if (!popups) host.announce("Warning: veldrix --popup cannot reach this session (" + popupTrouble + ").");
      pc.dos.loadProgram("C:\\COMMAND.COM");
      shell::ConsoleBridge(pc.machine, host).run();
    } catch (const shell::ShellEnded& e) {
      end = e;
    } catch (const machine::ProgramExit&) {
      // The interrupted program ended: here only by a fatal swap error,
      // which ends the run, but not the text.
      if (!residentKernel.state().swapFailed) throw;
      swapFailed = true;
      emergencyPath = rescueAfterSwapFailure(pc, residentKernel.state(), program, std::getenv("HOME"));
    }
    forEachSwapFile(pc, residentKernel.state(), [](const std::string& p) { unlink(p.c_str()); });
  }
  // The terminal is itself again.  The shell was drawn on its main screen
  // and ended mid-line (at its prompt): the message starts a line of its own.
  if (swapFailed) std::fputs(("\n" + swapFailureMessage()).c_str(), stderr);
  if (emergencyPath) std::printf("Veldrix: unsaved text written to %s\n", emergencyPath->c_str());
  std::fflush(stdout);
  if (end && end->signal) {
    // The private bin folder goes before the signal ends the process.
    batch.remove();
    if (record) record->remove();
    host::terminal::endBySignal(end->signal);
  }
  if (swapFailed) return kSwapFailedStatus;
  return end ? end->status : 0;
}

}  // namespace app
