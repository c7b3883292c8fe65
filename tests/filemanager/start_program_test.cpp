#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "pc/hardware/event_source.h"
#include "tools/filemanager/directory_commands.h"
#include "list_fixture.h"
#include "pc/abi/key_stroke.h"

namespace filemanager_tests {
namespace {

// The keys the BIOS hands out, as text.
std::string keysWaiting(core::Program& p) {
  std::string s;
  while (auto k = p.platform.keyboard.readKeyNoWait()) s += char(k->character);
  return s;
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StartProgram, ProgramNamesByTheirExtension) {
  const std::pair<const char*, bool> cases[] = {
      {"GAME.EXE", true}, {"EDIT.COM", true}, {"GO.BAT", true}, {"go.bat", true},
      {"README.TXT", false}, {"EXE", false}, {"GAME.EXEX", false}, {"BAT.TXT", false},
  };
  for (const auto& [name, program] : cases) EXPECT_EQ(filemanager::isProgramName(name), program) << name;
}

struct PathCase {
  const char* directory;  // under C:\, "" for the root
  const char* name;
  const char* keys;      // typed for the interrupted program
  const char* batch;     // the contents of vx-temp.bat, nullptr when none is written
};

class StartProgramPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StartProgramPaths, TypesThePathOrGoesThroughTheBatchFile) {
  const PathCase& c = GetParam();
  ListFixture f;
  if (*c.directory) f.directory(c.directory);
  f.file(std::string(c.directory) + (*c.directory ? "/" : "") + c.name);
  if (*c.directory) f.startIn(c.directory);
  // The name typed finds the entry in the list.  Not resident, the
  // program ends there, the keys waiting for the shell.
  f.script().type(std::string(c.name, 1)).alt('5');
  EXPECT_THROW(f.openList(), machine::ProgramExit);
  EXPECT_EQ(keysWaiting(f.program().program), c.keys);
  const auto batch = f.host(std::string(c.directory) + (*c.directory ? "/" : "") + "vx-temp.bat");
  if (c.batch)
    EXPECT_EQ(contents(batch), c.batch);
  else
    EXPECT_FALSE(std::filesystem::exists(batch));
}

// A path and its carriage return must fit the 15 keys of the BIOS buffer:
// 14 characters do, 15 or more go through the batch file.
const PathCase kPathCases[] = {
    {"", "GAME.EXE", "C:\\GAME.EXE\r", nullptr},
    {"DIR", "ABC.EXE", "C:\\DIR\\ABC.EXE\r", nullptr},
    {"DIRX", "ABC.EXE", "vx-temp\r", "C:\\DIRX\\ABC.EXE\r\n"},
    {"PROGRAMS", "SETUP.BAT", "vx-temp\r", "C:\\PROGRAMS\\SETUP.BAT\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartProgramPaths, ::testing::ValuesIn(kPathCases));

}  // namespace
}  // namespace filemanager_tests
