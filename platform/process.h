#pragma once
#include <cstdint>
#include <string>

namespace machine { class Machine; }

namespace platform {

// Ends the running program through DOS (function 4Ch), which closes its
// files and gives its memory back before the program is gone.
[[noreturn]] void endProgram(machine::Machine& m, uint8_t exitCode = 0);

// The running program's DOS command tail (PSP:80h) as DOS stored it: the
// text after the length byte, without the closing carriage return.
std::string commandTail(machine::Machine& m);

}  // namespace platform
