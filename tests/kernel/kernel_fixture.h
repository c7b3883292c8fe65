#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "kernel/hot_key.h"
#include "kernel/kernel_interface.h"
#include "kernel/resident_kernel.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "platform/platform.h"
#include "support/temporary_directory.h"
#include "support/scripted_host.h"

namespace testing_support {

struct KernelRigOptions {
  machine::DateTime start{2026, 12, 22, 10, 0, 0, 0, 2};
  uint16_t emsPages = 64;
  uint8_t dosMajor = 5;
  uint8_t dosMinor = 0;
  machine::VideoBios::Adapter adapter = machine::VideoBios::Adapter::Vga;
  uint16_t codeParagraphs = kernel::MemoryLayout::kDefaultCodeParagraphs;
  bool swapDrive = false;  // D: beside C:, both in the test's own directory
};

// What Activate handed back at one wake-up.
struct Wake {
  int16_t videoMode = 0;
  int16_t reason = 0;
  int16_t result = 0;
};

// The whole resident arrangement on one simulated PC: DOS has loaded the
// program, its data segment lies where the kernel lays it out, the kernel
// runs it; the test then plays the interrupted program on the main stack.
class KernelRig {
 public:
  using Options = KernelRigOptions;

  explicit KernelRig(const Options& o = Options())
      : options(o), clock(o.start), pc(clock, settingsFor(o, swapDirectory)), platform(pc.machine),
        host(pc, clock), psp(pc.dos.loadProgram("C:\\VELDRIX.EXE")),
        layout{psp, o.codeParagraphs}, program(platform, layout.dataSegment()),
        kernel(pc.machine, kernel::KernelSettings{o.codeParagraphs}) {}

  // Runs the kernel's start-up with the program logic given.
  void start(std::function<void()> logic) { kernel.kernelStart(program, std::move(logic)); }

  // The resident program: optional set-up, the installation with the hot
  // key, then every wake-up recorded and handed to onWake before the
  // program goes back to sleep.  An installation that fails ends it.
  struct Resident {
    uint16_t scan = kernel::kDefaultHotKeyScan;
    uint16_t shift = kernel::kDefaultHotKeyShift;
    int16_t screenOption = 0;
    std::function<void()> beforeInstall = nullptr;
    std::function<void(const Wake&)> onWake = nullptr;
  };
  void goResident(Resident r) {
    start([this, r] {
      if (r.beforeInstall) r.beforeInstall();
      kernel::KernelCallBlock& b = program.data.get<kernel::KernelCallBlock>();
      b = {kernel::Activate, int16_t(r.scan), int16_t(r.shift), r.screenOption};
      kernel::kernelCall(program);
      if (b.kernelResult > 1) {
        installResult = b.kernelResult;
        return;
      }
      for (;;) {
        Wake w{b.kernelArg1, b.kernelArg2, b.kernelResult};
        wakes.push_back(w);
        if (r.onWake) r.onWake(w);
        b.kernelFunction = kernel::Activate;
        kernel::kernelCall(program);
      }
    });
  }

  kernel::KernelState& state() { return kernel.state(); }
  machine::Memory& memory() { return pc.machine.memory(); }

  // DOS from the program logic's side (through the vector table in force).
  machine::Registers dos(machine::Registers r) {
    pc.machine.interrupt(0x21, r);
    return r;
  }

  static machine::PcSettings settingsFor(const Options& o, TemporaryDirectory& dir) {
    machine::PcSettings s(o.adapter);
    s.ems.pages = o.emsPages;
    s.dos.versionMajor = o.dosMajor;
    s.dos.versionMinor = o.dosMinor;
    // C: and D: over the test's own directory, never the host's root.
    std::filesystem::create_directories(dir.path() + "/c");
    s.dos.drives = {machine::DriveSetting{'C', dir.path() + "/c"}};
    s.dos.startDirectory = dir.path() + "/c";
    if (o.swapDrive) {
      std::filesystem::create_directories(dir.path() + "/d");
      s.dos.drives.push_back(machine::DriveSetting{'D', dir.path() + "/d"});
    }
    return s;
  }

  Options options;
  TemporaryDirectory swapDirectory{"veldrix-kernel"};
  machine::FakeClock clock;
  machine::Pc pc;
  platform::Platform platform;
  ScriptedHost host;
  uint16_t psp;
  kernel::MemoryLayout layout;
  core::Program program;
  std::vector<Wake> wakes;
  std::optional<int16_t> installResult;
  // Last, so that it goes first: it unwinds the program logic's stack,
  // whose frames refer to the members above.
  kernel::ResidentKernel kernel;
};

}  // namespace testing_support
