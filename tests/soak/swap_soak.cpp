#include "swap_soak.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/swap_failure.h"
#include "kernel/interrupted_program.h"
#include "kernel/kernel_fixture.h"
#include "pc/hardware/event_source.h"

namespace soak {

namespace {

namespace fs = std::filesystem;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::Wake;
constexpr uint8_t kCtrlAlt = machine::mod::kCtrl | machine::mod::kAlt;
constexpr uint8_t kEmsMapPages = 0x44;
constexpr uint8_t kEmsFailure = 0x80;
constexpr const char* kSwapMessage = "Error during swap with expanded memory or disk file.";
constexpr char kText[] = "the resident program's text";

size_t pick(std::mt19937& rng, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

// The host files of a drive directory, the swap files (SRnn) apart.
std::map<std::string, std::string> userFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (!e.is_regular_file() || (n.size() == 4 && (n.starts_with("sr") || n.starts_with("SR")))) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[n] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

int16_t useDiskSwap(KernelRig& rig) {
  auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
  dir = "D:\\";
  auto& b = rig.program.data.get<kernel::KernelCallBlock>();
  b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
  kernel::kernelCall(rig.program);
  return b.kernelResult;
}

void lose(SwapFigures& f, const char* what) {
  ++f.lost;
  std::fprintf(stderr, "swap cycle %d: %s\n", f.cycles, what);
}

void swapCycle(std::mt19937& rng, SwapFigures& f) {
  ++f.cycles;
  const bool disk = pick(rng, 2) == 0;
  KernelRig::Options o;
  o.swapDrive = true;
  KernelRig rig(o);
  const fs::path c = rig.swapDirectory.path() + "/c", d = rig.swapDirectory.path() + "/d";
  std::ofstream(c / "keep.txt", std::ios::binary) << "kept\r\nas it was\r\n";
  std::ofstream(d / "notes.txt", std::ios::binary) << "beside the swap files\r\n";
  const auto before = userFiles(c), beforeD = userFiles(d);

  const int popUps = int(2 + pick(rng, 4));
  const int faultAt = int(pick(rng, size_t(popUps)));  // the wake-up after which it is armed
  // EMS: busy or failing; the swap files: the disk full, write-protected
  // or not ready.
  // or not ready, the image file removed or replaced by a link while the
  // program sleeps.
  const size_t kind = disk ? 2 + pick(rng, 5) : pick(rng, 2);
  const fs::path home = rig.swapDirectory.path() + "/home";
  fs::create_directories(home);
  bool fatal = false;
  rig.goResident({.beforeInstall = [&] {
                    if (disk) useDiskSwap(rig);
                    std::memset(rig.program.text.lines[1], ' ', sizeof rig.program.text.lines[1]);
                    std::memcpy(rig.program.text.lines[1], kText, sizeof kText - 1);
                    rig.program.text.lineCount = 1;
                    rig.program.editor.fileChanged = true;
                  },
                  .onWake = [&](const Wake&) {
                    if (int(rig.wakes.size()) != faultAt + 1) return;
                    machine::DriveSetting& drive = *rig.pc.dos.fileSystem().driveSetting(3);
                    switch (kind) {
                      case 0: rig.pc.ems.answerBusy(int(1 + pick(rng, 6))); ++f.emsBusy; break;
                      case 1: rig.pc.ems.failFunction(kEmsMapPages, kEmsFailure); ++f.emsFailure; break;
                      case 2: drive.fullAfterBytes = pick(rng, 200000); ++f.diskFull; break;
                      case 3: drive.readOnly = true; ++f.writeProtect; break;
                      case 4: drive.notReady = true; ++f.notReady; break;
                      // Done below, once the program sleeps again.
                      case 5: ++f.imageRemoved; break;
                      case 6: ++f.imageLinked; break;
                    }
                    if (std::string(reinterpret_cast<const char*>(rig.program.text.lines[1]), sizeof kText - 1) != kText)
                      lose(f, "the text changed while asleep");
                  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.writePattern();
  for (int i = 0; i < popUps && !fatal; ++i) {
    if (i == faultAt + 1 && (kind == 5 || kind == 6)) {
      const fs::path image = d / "sr01";
      fs::remove(image);
      if (kind == 6) fs::create_symlink(d / "notes.txt", image);
    }
    rig.host.wait(2000).key(machine::scan::kE, kCtrlAlt).wait(50).type("x");
    try {
      if (shell.readKey() != 'x') lose(f, "the interrupted program lost its key");
      ++f.popUps;
      if (shell.patternBroken()) lose(f, "the interrupted program's memory changed");
    } catch (const machine::ProgramExit&) {
      fatal = true;
    } catch (const testing_support::ScriptFinished&) {
      lose(f, "the pop-up hung");
      fatal = true;
    }
  }
  if (fatal && rig.host.screen().row(23) == kSwapMessage) ++f.endedWithMessage;
  else if (fatal) lose(f, "the interrupted program ended without the swap error message");
  if (fatal && disk) {
    // The resident run's rescue: the text from memory or the image file.
    auto copy = app::rescueAfterSwapFailure(rig.pc, rig.state(), rig.program, home.c_str());
    std::string kept;
    if (copy) kept = {std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(*copy, std::ios::binary)), {}};
    if (kept != std::string(kText) + "\r\n") lose(f, "the text was lost in a failed swap");
    else ++f.textRescued;
  }
  // EMS busy is asked again: it never ends anything.
  if (fatal && kind == 0) lose(f, "a busy EMS manager ended the program");

  f.filesChecked += long(before.size() + beforeD.size());
  if (userFiles(c) != before) lose(f, "a file on C: changed");
  if (userFiles(d) != beforeD) lose(f, "a file beside the swap files changed");
}

}  // namespace

void runSwapCycles(int cycles, std::mt19937& rng, SwapFigures& figures) {
  for (int i = 0; i < cycles; ++i) swapCycle(rng, figures);
}

}  // namespace soak
