#pragma once
#include <cstdint>

namespace machine { class Machine; }

namespace platform {

// Ends the running program through DOS (function 4Ch), which closes its
// files and gives its memory back before the program is gone.
[[noreturn]] void endProgram(machine::Machine& m, uint8_t exitCode = 0);

}  // namespace platform
