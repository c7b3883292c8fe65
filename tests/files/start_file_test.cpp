#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/host_variables.h"
#include "pc/abi/key_stroke.h"
#include "support/program_fixture.h"

namespace files_tests {
namespace {

namespace scan = machine::scan;
using testing_support::ProgramFixture;

std::string readHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program started with FILE: the host hands it over as a DOS path.
struct StartedWith {
  explicit StartedWith(const std::string& dosPath)
      : f(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, {}, "",
          {std::string(core::host_variable::kStartFile) + "=" + dosPath}) {}
  std::string host(const std::string& name) const { return f.scratch + "/" + name; }
  ProgramFixture f;
};

// FILE is loaded as if chosen with Alt-N: its lines, its name in the file
// field; saved back to it.
TEST(StartFile, AnExistingFileIsLoadedAndSavedBack) {
  StartedWith s("C:\\NOTES.TXT");
  std::ofstream(s.host("notes.txt"), std::ios::binary) << "first line\r\nsecond\r\n";
  s.f.host.key(scan::kEnd).type(" more").alt('x').enter().enter();
  EXPECT_EQ(s.f.run(), 0);
  EXPECT_EQ(readHost(s.host("notes.txt")), "first line more\r\nsecond\r\n");
  bool shown = false;
  for (const auto& w : s.f.host.waits())
    if (w.row(1) == "first line" && w.cells(25, 48, 74) == "C:\\NOTES.TXT               ") shown = true;
  EXPECT_TRUE(shown);
}

// A FILE that does not exist starts an empty text with that name, made
// when the text is saved; a long name is made as typed.
TEST(StartFile, AMissingFileStartsAnEmptyTextMadeOnSaving) {
  for (const char* name : {"NEW.TXT", "weekly-plan.txt"}) {
    StartedWith s(std::string("C:\\") + name);
    std::string field = std::string("C:\\") + name;
    field.resize(27, ' ');
    s.f.host.then([&] {
      EXPECT_EQ(s.f.screen().cells(25, 48, 74), field) << name;
      EXPECT_EQ(s.f.screen().row(25).find("not found"), std::string::npos) << name;
    });
    s.f.host.type("hello").alt('x').enter().enter();
    EXPECT_EQ(s.f.run(), 0) << name;
    const std::string host = std::string(name) == "NEW.TXT" ? "new.txt" : name;
    EXPECT_EQ(readHost(s.host(host)), "hello\r\n") << name;
  }
}

// A text without a name saved as a long name makes that host file.
TEST(SaveAs, ALongNameMakesThatHostFile) {
  ProgramFixture f;
  f.host.type("plan").alt('x').type("weekly-plan.txt").enter().enter();
  EXPECT_EQ(f.run(), 0);
  EXPECT_EQ(readHost(f.scratch + "/weekly-plan.txt"), "plan\r\n");
}

}  // namespace
}  // namespace files_tests
