// The fixture's runs through start-up and the main loop: only the tests
// that press keys link the command layer through this.
#include "editor/commands/main_loop.h"
#include "editor/commands/start_up.h"
#include "support/program_fixture.h"

namespace testing_support {

std::optional<int> ProgramFixture::run() {
  try {
    editor::commands::startUp(program);
  } catch (const machine::ScriptFinished&) {
    return std::nullopt;
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
  return resume();
}

std::optional<int> ProgramFixture::resume() {
  try {
    editor::commands::mainLoop(program);
  } catch (const machine::ScriptFinished&) {
    return std::nullopt;
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
}

}  // namespace testing_support
