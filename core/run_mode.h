#pragma once

namespace core {

// How this run of the program was started (from the command line).
struct RunMode {
  bool resident = false;
};

}  // namespace core
