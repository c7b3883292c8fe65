#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/machine/dos_memory_map.h"
#include "platform/machine/pc.h"
#include "support/scripted_host.h"

namespace dos_tests {

// A host directory made for one test and removed after it.
class TempDir {
 public:
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "veldrix-dos-XXXXXX").string();
    path_ = ::mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    // Read-only test files must not stop the clean-up.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(*this / name); }

 private:
  std::string path_;
};

// A PC whose C: is a temporary directory (and the current directory its
// root), with a scripted host and a scratch segment for buffers.
struct DosBench {
  static constexpr uint16_t kScratch = 0x9000;
  using Adjust = std::function<void(machine::PcSettings&, const TempDir&)>;

  explicit DosBench(const Adjust& adjust = {}) : pc(clock, settingsFor(dir, adjust)) {}

  static machine::PcSettings settingsFor(const TempDir& dir, const Adjust& adjust) {
    machine::PcSettings s;
    s.dos.drives = {machine::DriveSetting{'C', dir.path()}};
    s.dos.startDirectory = dir.path();
    if (adjust) adjust(s, dir);
    return s;
  }

  // INT 21h through the vector table.
  machine::Registers call(machine::Registers r) {
    pc.machine.interrupt(0x21, r);
    return r;
  }
  machine::Registers call(uint8_t ah, uint8_t al = 0) {
    machine::Registers r;
    r.setAh(ah);
    r.setAl(al);
    return call(r);
  }
  // A function that takes an ASCIIZ path in DS:DX.
  machine::Registers callWithPath(uint8_t ah, const std::string& path, uint8_t al = 0, uint16_t cx = 0) {
    mem().writeAsciiz(kScratch, 0, path);
    machine::Registers r;
    r.setAh(ah);
    r.setAl(al);
    r.cx = cx;
    r.ds = kScratch;
    r.dx = 0;
    return call(r);
  }
  machine::Memory& mem() { return pc.machine.memory(); }

  TempDir dir;
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc;
  testing_support::ScriptedHost host{pc, clock};
};

}  // namespace dos_tests
