#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace machine { class Machine; }

namespace platform {

// The running program as DOS knows it.
class Process {
 public:
  explicit Process(machine::Machine& m) : m_(m) {}

  // Ends the program through DOS (function 4Ch), which closes its files
  // and gives its memory back before the program is gone.
  [[noreturn]] void end(uint8_t exitCode = 0);
  // The program's own full path, as DOS keeps it after the variables of
  // its environment; empty when the environment holds none.
  std::string programPath() const;
  // The value of a variable of its environment ("NAME=value"); empty when
  // it is not set.
  std::string environmentVariable(std::string_view name) const;
  // The command tail (PSP:80h) as DOS stored it: the text after the
  // length byte, without the closing carriage return.
  std::string commandTail() const;

 private:
  machine::Machine& m_;
};

}  // namespace platform
