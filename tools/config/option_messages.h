#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace config {

// A number as the start-up messages print it: a blank (or the minus
// sign) before the digits and a blank after them (" 16 ", "-3 ").
std::string numberWithBlanks(int value);

// "Error specifying Shift Key.  16 is too high. See doc file."
std::string shiftKeyMessage(int mask);

// The three lines of refused margins, the last waiting for a key.
constexpr std::string_view kMarginsResetLine = "Reset to 1,80.";
constexpr std::string_view kPressAnyKeyLine = "Press any key to continue.";
std::string invalidMarginsLine(int left, int right);

constexpr std::string_view kDiskSwapNeedsDos3 = "Must use DOS 3 for disk swapping.";
std::string cannotUseSwapDirectory(std::string_view directory);

// Refusals of what DOS could not have handed the program.
std::string notADosPathMessage(std::string_view option, std::string_view value);
std::string commandLineTooLongMessage(size_t length);

}  // namespace config
