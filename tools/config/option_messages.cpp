#include "tools/config/option_messages.h"

#include "tools/config/command_line.h"

namespace config {

std::string numberWithBlanks(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string shiftKeyMessage(int mask) {
  return "Error specifying Shift Key. " + numberWithBlanks(mask) + "is too high. See doc file.";
}

std::string invalidMarginsLine(int left, int right) {
  return "Invalid margins: " + numberWithBlanks(left) + numberWithBlanks(right);
}

std::string cannotUseSwapDirectory(std::string_view directory) { return "Can't use " + std::string(directory); }

std::string notADosPathMessage(std::string_view option, std::string_view value) {
  std::string example = option == "/R" ? "a DOS file name such as C:\\VX-APPT.CAL"
                        : option == "/S=" ? "a DOS directory such as C:\\SWAP"
                                          : "a DOS directory such as C:\\DATA";
  return std::string(option) + " needs " + example + ", not " + std::string(value);
}

std::string commandLineTooLongMessage(size_t length) {
  return "The command line has " + std::to_string(length) + " characters; DOS passes at most " +
         std::to_string(kLongestCommandTail) + ".";
}

}  // namespace config
