#include "support/program_fixture.h"

#include "editor/main_loop.h"
#include "editor/start_up.h"

namespace testing_support {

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
