#pragma once
#include <cstdint>
#include <functional>

namespace machine {

// The expanded memory board: its 16 KB pages (all free at start; 0 means
// no board and no manager).  From the environment: VELDRIX_EMS_PAGES.
struct EmsSettings {
  // 1 MB: more than the whole of conventional memory, so the program's
  // image always fits.
  uint16_t pages = 64;

  using Lookup = std::function<const char*(const char*)>;
  static EmsSettings fromEnvironment(const Lookup& getenv);
};

}  // namespace machine
