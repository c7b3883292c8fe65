#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

class Clock;

// VELDRIX_CLOCK="1989-03-15 14:29:50": the simulated PC's clock starts at
// that local date and time and runs on from there (for demonstrations and
// alarm tests; tools that fake the clock from outside do not mix with the
// sanitizers).  Seconds may be left out.
std::optional<int64_t> parseClockSetting(std::string_view text);

// Applies the setting when the variable is set; throws std::runtime_error
// with a message for a value that is not a date and time.
void startClockFromEnvironment(Clock& clock, const char* value);

}  // namespace machine
