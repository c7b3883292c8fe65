// The fixture's runs through start-up and the main loop: only the tests
// that press keys link the command layer through this.
#include "commands/main_loop.h"
#include "commands/program_start.h"
#include "support/program_fixture.h"

namespace testing_support {

std::optional<int> ProgramFixture::run() {
  return runStep([&] {
    commands::startUp(program);
    commands::mainLoop(program);
  });
}

std::optional<int> ProgramFixture::resume() {
  return runStep([&] { commands::mainLoop(program); });
}

}  // namespace testing_support
