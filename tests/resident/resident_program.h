#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/run_mode.h"
#include "commands/main_loop.h"
#include "commands/program_start.h"
#include "kernel/interrupted_program.h"
#include "kernel/kernel_fixture.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/abi/key_stroke.h"
#include "pc/hardware/vector_table.h"

namespace resident_tests {

namespace scan = machine::scan;
namespace mod = machine::mod;
using testing_support::ScreenShot;

enum class Medium { Ems, Disk };

inline const char* mediumName(Medium m) { return m == Medium::Ems ? "Ems" : "Disk"; }

// The whole program installed resident on a scripted PC (fake clock), over
// the interrupted program of the kernel tests playing the DOS prompt.  With
// Disk the swap files go to D:, a temporary directory of the test's own.
class ResidentProgram {
 public:
  explicit ResidentProgram(Medium m, machine::DateTime start = {2026, 12, 22, 10, 0, 0, 0, 2})
      : medium(m), rig(std::make_unique<testing_support::KernelRig>(options(m, start))), shell(rig->pc) {}

  // Start-up with the resident option (/M, or /S=D:\ for swap files on
  // D:), up to the DOS prompt's return; more options after it.
  void install(std::function<void(core::Program&)> setUp = nullptr, const std::string& moreOptions = "") {
    setCommandTail((medium == Medium::Disk ? "/S=D:\\" : "/M") + moreOptions);
    rig->start([this, setUp] {
      core::Program& p = rig->program;
      if (setUp) setUp(p);
      commands::startUp(p);
      commands::mainLoop(p);
    });
    atInstallation = screen();
    shell.start();
    shell.writePattern();
    shell.print("C:\\>");
  }

  testing_support::ScriptedHost& script() { return rig->host; }
  testing_support::ScriptedHost& hotKey() { return rig->host.key(scan::kE, mod::kCtrl | mod::kAlt); }
  ScreenShot screen() { return testing_support::takeScreenShot(rig->pc); }
  core::Program& program() { return rig->program; }
  // Runs f now in the script, keeping the screen it sees.
  testing_support::ScriptedHost& capture(ScreenShot& into) {
    return rig->host.then([this, &into] { into = screen(); });
  }

  // The interrupted program's side as it stands: its memory, the screen,
  // the vector table and the cursor.
  struct Snapshot {
    std::vector<uint8_t> memory, screen;
    machine::VectorTableImage vectors;
    int cursorRow = 0, cursorColumn = 0;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    Snapshot s;
    const uint32_t from = machine::Memory::linear(uint16_t(rig->psp + rig->state().residentParagraphs), 0);
    s.memory = testing_support::memoryBytes(rig->pc, from, 0xA0000);
    const uint32_t video = machine::Memory::linear(machine::VideoBios::kColourSegment, 0);
    s.screen = testing_support::memoryBytes(rig->pc, video, video + 4000);
    s.vectors = machine::VectorTableImage::take(rig->memory());
    s.cursorRow = rig->pc.video.cursor().row;
    s.cursorColumn = rig->pc.video.cursor().column;
    return s;
  }

  std::string hostFile(const std::string& name) {
    std::ifstream in(rig->swapDirectory.path() + "/c/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // What the interrupted program reads now: n keys.
  std::string readKeys(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(shell.readKey());
    return s;
  }

  Medium medium;
  std::unique_ptr<testing_support::KernelRig> rig;
  testing_support::InterruptedProgram shell;
  ScreenShot atInstallation;

  // What DOS handed the program after its name, in its PSP.
  void setCommandTail(const std::string& tail) {
    machine::Memory& m = rig->memory();
    m.write8(rig->psp, machine::psp::kCommandTail, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i)
      m.write8(rig->psp, uint16_t(machine::psp::kCommandTail + 1 + i), uint8_t(tail[i]));
    m.write8(rig->psp, uint16_t(machine::psp::kCommandTail + 1 + tail.size()), '\r');
  }

 private:
  static testing_support::KernelRigOptions options(Medium m, machine::DateTime start) {
    testing_support::KernelRigOptions o;
    o.start = start;
    o.swapDrive = true;
    if (m == Medium::Disk) o.emsPages = 0;
    return o;
  }
};

}  // namespace resident_tests
