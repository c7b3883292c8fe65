#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "kernel/memory_layout.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "platform/platform.h"
#include "support/scripted_host.h"

namespace testing_support {

// A whole program on a simulated PC with a fake clock and a key script.
// run() starts the editor and returns when the script is used up (the
// program waits for input) or the program ends.
class ProgramFixture {
 public:
  // Unless the settings map drives of their own, C: is a fresh temporary
  // directory (removed afterwards) and the current directory its root, so
  // no test sees the host's files.
  // commandTail: what DOS hands the program after its name; environment:
  // the variables the host sets for it ("NAME=value").
  explicit ProgramFixture(machine::DateTime start = {2026, 12, 22, 10, 0, 0, 0, 2},
                          machine::PcSettings settings = {}, std::string_view commandTail = "",
                          const std::vector<std::string>& environment = {})
      : clock(start), pc(clock, hermetic(settings, scratch)), platform(pc.machine), host(pc, clock),
        psp(pc.dos.loadProgram("C:\\VELDRIX.EXE", commandTail, environment)),
        program(platform, kernel::MemoryLayout{psp}.dataSegment()) {}
  ~ProgramFixture();

  // Runs start-up and the main loop; the exit code when the program ended.
  std::optional<int> run();
  // Runs only the main loop (start-up done before).
  std::optional<int> resume();
  // Runs one step of the program until the script is used up (nullopt) or
  // the program ends (its exit code).
  static std::optional<int> runStep(const std::function<void()>& step);

  ScreenShot screen() { return host.screen(); }

  // Lines 1 on of the text (the rest blank), lineCount their number; redrawn.
  void setText(const std::vector<std::string>& lines);
  // Line n without its trailing blanks.
  std::string line(int n) const;
  // Lines 1 to lineCount without trailing blanks.
  std::vector<std::string> text() const;

  // The host directory behind C: when the fixture made it ("" otherwise).
  std::string scratch;
  machine::FakeClock clock;
  machine::Pc pc;
  platform::Platform platform;
  ScriptedHost host;
  // DOS loaded the program as it loads it in the real run; its records sit
  // where the kernel's memory layout puts the data segment.
  uint16_t psp;
  core::Program program;

 private:
  static machine::PcSettings hermetic(machine::PcSettings s, std::string& scratch);
};

}  // namespace testing_support
