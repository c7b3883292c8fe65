#pragma once
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ics_tests {

// Local time for the tests: Central European, whatever the machine's zone.
inline void useBerlinTime() {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}

// A calendar written for the tests, in tests/ics/calendars.
inline std::string calendarPath(const std::string& name) {
  const char* source = std::getenv("VELDRIX_SOURCE_DIR");
  if (!source) throw std::runtime_error("VELDRIX_SOURCE_DIR is not set");
  return std::string(source) + "/tests/ics/calendars/" + name;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ics_tests
