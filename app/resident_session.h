#pragma once
#include <functional>
#include <string>
#include <vector>
#include <string_view>

namespace core {
struct Program;
}
namespace machine {
class Pc;
}
namespace platform {
class Platform;
}

namespace app {

// A resident run in a terminal: the user's shell in a pseudo-terminal is
// the interrupted program.  Runs the program (programLogic on its stack)
// until it has gone resident, then the shell under it until the session
// ends; the terminal is restored before this returns.  Unsaved text at
// the end is written by the emergency copy and its path printed.
// Returns the exit code: the shell's.
int runResident(machine::Pc& pc, platform::Platform& platform, const std::string& programPath,
                const std::string& commandTail, const std::vector<std::string>& variables,
                const std::function<void(core::Program&)>& programLogic);

}  // namespace app
