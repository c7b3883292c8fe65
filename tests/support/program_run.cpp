// The fixture's runs through start-up and the main loop: only the tests
// that press keys link the command layer through this.
#include "editor/commands/main_loop.h"
#include "editor/commands/start_up.h"
#include "support/program_fixture.h"

namespace testing_support {

std::optional<int> ProgramFixture::run() {
  return runStep([&] {
    editor::commands::startUp(program);
    editor::commands::mainLoop(program);
  });
}

std::optional<int> ProgramFixture::resume() {
  return runStep([&] { editor::commands::mainLoop(program); });
}

}  // namespace testing_support
