#pragma once
#include <cstdint>
#include <string_view>

namespace core { struct Program; }

namespace files {

// The load's messages: plain lines at the console position, one under the
// other, scrolling at the bottom of the screen, in the normal colours.
void consoleText(core::Program& p, std::string_view text);
void consoleText(core::Program& p, std::string_view text, uint8_t attribute);
void consoleLine(core::Program& p, std::string_view text = {});

}  // namespace files
