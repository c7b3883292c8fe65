#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/abi/dos_memory_map.h"
#include "pc/pc.h"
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

  // Handle calls; a failure gives the carry flag and AX as DOS left them.
  machine::Registers create(const std::string& path, uint16_t attributes = 0) {
    return callWithPath(0x3C, path, 0, attributes);
  }
  machine::Registers open(const std::string& path, uint8_t access = 0) { return callWithPath(0x3D, path, access); }
  machine::Registers write(uint16_t handle, const std::string& bytes) {
    mem().copyIn(machine::Memory::linear(kScratch, kData), bytes.data(), bytes.size());
    machine::Registers r;
    r.setAh(0x40);
    r.bx = handle;
    r.cx = uint16_t(bytes.size());
    r.ds = kScratch;
    r.dx = kData;
    return call(r);
  }
  std::string read(uint16_t handle, uint16_t count = 4096) {
    machine::Registers r;
    r.setAh(0x3F);
    r.bx = handle;
    r.cx = count;
    r.ds = kScratch;
    r.dx = kData;
    r = call(r);
    if (r.carry()) return "<error " + std::to_string(r.ax) + ">";
    std::string out(r.ax, '\0');
    mem().copyOut(machine::Memory::linear(kScratch, kData), out.data(), out.size());
    return out;
  }
  machine::Registers close(uint16_t handle) {
    machine::Registers r;
    r.setAh(0x3E);
    r.bx = handle;
    return call(r);
  }
  // Saving is create, write, close.  Returns whether the close succeeded.
  bool save(const std::string& name, const std::string& text) {
    machine::Registers c = create(name);
    if (c.carry()) return false;
    write(c.ax, text);
    return !close(c.ax).carry();
  }
  machine::Registers seek(uint16_t handle, uint8_t origin, int32_t offset) {
    machine::Registers r;
    r.setAh(0x42);
    r.setAl(origin);
    r.bx = handle;
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(offset);
    return call(r);
  }
  machine::Registers rename(const std::string& from, const std::string& to) {
    mem().writeAsciiz(kScratch, 0, from);
    mem().writeAsciiz(kScratch, 0x100, to);
    machine::Registers r;
    r.setAh(0x56);
    r.ds = kScratch;
    r.dx = 0;
    r.es = kScratch;
    r.di = 0x100;
    return call(r);
  }

  // One entry as find first and next leave it in the DTA.
  struct Found {
    std::string name;
    uint8_t attributes = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
  };
  // Every entry matching the pattern, or the error find first gave.
  std::vector<Found> findAll(const std::string& pattern, uint8_t attributes, uint16_t* error = nullptr) {
    machine::Registers dta;
    dta.setAh(0x1A);
    dta.ds = kScratch;
    dta.dx = kDta;
    call(dta);
    std::vector<Found> out;
    machine::Registers r = callWithPath(0x4E, pattern, 0, attributes);
    if (error) *error = r.carry() ? r.ax : 0;
    while (!r.carry()) {
      namespace d = machine::dta;
      Found f;
      f.name = mem().readAsciiz(kScratch, kDta + d::kName, 13);
      f.attributes = mem().read8(kScratch, kDta + d::kAttribute);
      f.time = mem().read16(kScratch, kDta + d::kTime);
      f.date = mem().read16(kScratch, kDta + d::kDate);
      f.size = mem().read32(kScratch, kDta + d::kSize);
      out.push_back(f);
      r = call(0x4F);
    }
    lastFindNextError = r.ax;
    return out;
  }
  uint16_t lastFindNextError = 0;
  static constexpr uint16_t kData = 0x1000, kDta = 0x0800;

  TempDir dir;
  machine::FakeClock clock{machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}};
  machine::Pc pc;
  testing_support::ScriptedHost host{pc, clock};
};

}  // namespace dos_tests
