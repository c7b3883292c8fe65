#pragma once
#include <optional>
#include <string>

namespace core {
struct Program;
}
namespace kernel {
struct KernelState;
}
namespace machine {
class Pc;
}

namespace app {

// After a fatal disk swap error of a resident run: the program's text is
// still whole, in memory or in its image file.  Brings the image back into
// the region when only the file has it (from the file the run wrote, even
// if its name was removed), then writes the emergency copy from memory.
// Returns the copy's path, if one was written.
std::optional<std::string> rescueAfterSwapFailure(machine::Pc& pc, kernel::KernelState& s, core::Program& program,
                                                  const char* home);

// The kernel's two lines, for the restored terminal.
std::string swapFailureMessage();

}  // namespace app
