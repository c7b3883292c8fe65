#include "support/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "editor/main_loop.h"
#include "editor/start_up.h"

namespace testing_support {

machine::PcSettings ProgramFixture::hermetic(machine::PcSettings s, std::string& scratch) {
  const auto& drives = s.dos.drives;
  bool defaultDrives = drives.size() == 1 && drives[0].letter == 'C' && drives[0].hostDirectory == "/";
  if (defaultDrives && s.dos.startDirectory.empty()) {
    char pattern[] = "/tmp/veldrix-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
    scratch = pattern;
    s.dos.drives[0].hostDirectory = scratch;
    s.dos.startDirectory = scratch;
  }
  return s;
}

ProgramFixture::~ProgramFixture() {
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
}

std::optional<int> ProgramFixture::run() {
  try {
    editor::startUp(program);
  } catch (const machine::ScriptFinished&) {
    return std::nullopt;
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
  return resume();
}

std::optional<int> ProgramFixture::resume() {
  try {
    editor::mainLoop(program);
  } catch (const machine::ScriptFinished&) {
    return std::nullopt;
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
}

}  // namespace testing_support
