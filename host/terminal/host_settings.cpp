#include "host/terminal/host_settings.h"

#include <cstdlib>
#include <string_view>

namespace host::terminal {

HostSettings HostSettings::fromEnvironment() {
  HostSettings s;
  if (const char* sound = std::getenv("VELDRIX_SOUND")) s.bell = std::string_view(sound) == "bell";
  return s;
}

}  // namespace host::terminal
