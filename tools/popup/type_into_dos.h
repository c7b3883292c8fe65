#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace core { struct Program; }

namespace popup {

// The batch file a command goes through when it cannot be typed directly.
constexpr std::string_view kBatchFileName = "vx-temp.bat";
// What is typed then: its name and a carriage return.
constexpr std::string_view kBatchCommandKeys = "vx-temp\r";
// The longest line typed directly: its characters and the carriage return
// must fit the 15 keys of the BIOS buffer.
constexpr int kLongestDirectCommand = 14;

// Puts the keys for a command in keysToType: one line of at most
// kLongestDirectCommand columns, typed with its carriage return; otherwise
// the lines written to "vx-temp.bat" in the current directory and
// "vx-temp" typed.  0, or the DOS error of writing the batch file (nothing
// is then to be typed).
uint16_t prepareCommand(core::Program& p, const std::vector<std::string>& lines, int columns);

// Alt-5: the block or the cursor line to the interrupted program, then sleep.
void typeIntoDos(core::Program& p);

}  // namespace popup
