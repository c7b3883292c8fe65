#pragma once
#include <cstddef>
#include <string>

namespace machine {
class Memory;
}

namespace host::terminal {

// The keys waiting in the BIOS buffer up to the first Enter, as text.
struct WaitingLine {
  std::string text;       // their characters; extended keys have none
  bool entered = false;   // an Enter ends it
  bool extended = false;  // an extended key was left out of the text
  size_t keys = 0;        // keys it spans, the Enter included
};

// Reads the buffer without taking anything from it.
WaitingLine waitingLine(const machine::Memory& mem);

}  // namespace host::terminal
