#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "support/program_fixture.h"

namespace config_tests {

// The program started with a command tail, on a scratch drive C: that is
// also the current directory and the program's own directory.
struct StartedProgram {
  explicit StartedProgram(std::string_view tail = "", uint8_t dosMajor = 5, uint8_t dosMinor = 0)
      : f(std::make_unique<testing_support::ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2},
                                                            settings(dosMajor, dosMinor), tail)) {}
  static machine::PcSettings settings(uint8_t major, uint8_t minor) {
    machine::PcSettings s;
    s.dos.versionMajor = major;
    s.dos.versionMinor = minor;
    return s;
  }
  // A file on drive C: (host side); missing folders are made.
  void writeFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = std::filesystem::path(f->scratch) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string statusRow() { return f->screen().row(25); }
  std::unique_ptr<testing_support::ProgramFixture> f;
};

}  // namespace config_tests
