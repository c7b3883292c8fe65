// The resident host over $SHELL with a minimal program side (it pops up a
// screen of its own, "VELDRIX" on its first row, and goes back to sleep at
// Alt-Q), with the pop-up socket as the program has it: for measuring the
// host side by side with tmux (bench/resident_shell.py) and for the
// resident end-to-end test (tests/e2e/resident_host.sh).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/program.h"
#include "host/shell/console_bridge.h"
#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"
#include "host/shell/shell_ended.h"
#include "host/shell/shell_host.h"
#include "kernel/hot_key.h"
#include "kernel/kernel_interface.h"
#include "kernel/resident_kernel.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t kAltQ = 0x1000;

uint16_t waitKey(machine::Machine& m) {
  for (;;) {
    machine::Registers r;
    r.setAh(0x01);
    m.interrupt(0x16, r);
    if (!r.zero()) {
      r = {};
      m.interrupt(0x16, r);
      return r.ax;
    }
    m.waitForEvent();
  }
}

}  // namespace

int main() {
  machine::HostClock clock;
  machine::Pc pc(clock, machine::PcSettings::fromEnvironment());
  platform::Platform platform(pc.machine);
  kernel::ResidentKernel* seen = nullptr;
  shell::ShellHostOptions options;
  options.programAwake = [&] { return seen && seen->programAwake(); };
  int status = 0;
  try {
    shell::ShellHost host(pc, options);
    std::unique_ptr<shell::PopupServer> popups;
    if (auto dir = shell::popupDirectory(true)) {
      popups = std::make_unique<shell::PopupServer>(shell::popupSocketPath(*dir, getpid()), getuid());
      host.listenForPopups(popups.get());
    }
    uint16_t psp = pc.dos.loadProgram("C:\\VELDRIX.EXE");
    kernel::ResidentKernel k(pc.machine);
    core::Program program(platform, k.layoutFor(psp).dataSegment());
    seen = &k;
    k.kernelStart(program, [&] {
      auto& b = program.data.get<kernel::KernelCallBlock>();
      b = {kernel::Activate, int16_t(kernel::kDefaultHotKeyScan), int16_t(kernel::kDefaultHotKeyShift), 0};
      for (;;) {
        kernel::kernelCall(program);
        machine::Memory& mem = pc.machine.memory();
        for (int i = 0; i < 80 * 25; ++i) mem.write16(0xB800, uint16_t(i * 2), 0x1F20);
        const char title[] = "VELDRIX";
        for (int i = 0; title[i]; ++i) mem.write8(0xB800, uint16_t(i * 2), uint8_t(title[i]));
        while (waitKey(pc.machine) != kAltQ) {
        }
        b.kernelFunction = kernel::Activate;
      }
    });
    pc.dos.loadProgram("C:\\COMMAND.COM");
    shell::ConsoleBridge(pc.machine, host).run();
  } catch (const shell::ShellEnded& e) {
    status = e.status;
  }
  return status;
}
