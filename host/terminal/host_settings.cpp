#include "host/terminal/host_settings.h"

#include <cstdlib>
#include <string_view>

namespace host::terminal {

HostSettings HostSettings::fromEnvironment() {
  HostSettings s;
  if (const char* sound = std::getenv("VELDRIX_SOUND")) {
    const std::string_view v(sound);
    if (v == "bell") s.bell = BellMode::Every;
    if (v == "off") s.bell = BellMode::Off;
  }
  if (const char* handOver = std::getenv("VELDRIX_HANDOVER")) s.handOverByPrinting = std::string_view(handOver) == "print";
  return s;
}

}  // namespace host::terminal
