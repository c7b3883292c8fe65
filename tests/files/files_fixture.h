#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/text_setting.h"
#include "core/program.h"
#include "pc/abi/key_stroke.h"
#include "support/program_fixture.h"

namespace files_tests {

namespace scan = machine::scan;
using testing_support::ScreenShot;

// A temporary directory that is drive C: and its current directory.
class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The program on a PC whose drive C: is a fresh temporary directory, after
// start-up.  Tests put files there, script keys on `keys`, then run the
// main loop or call a command directly.
class FilesTest : public ::testing::Test {
 protected:
  // environment: the variables the host sets for the program.
  explicit FilesTest(std::function<void(machine::DriveSetting&)> tune = {},
                     const std::vector<std::string>& environment = {});
  // With the host's text files in that form.
  explicit FilesTest(charset::TextSetting text);

  // Host side of drive C:.
  void writeFile(const std::string& name, std::string_view bytes);
  std::string readFile(const std::string& name) const;
  bool fileExists(const std::string& name) const;
  std::vector<std::string> directoryNames() const;

  // Runs the main loop until the script is used up (nullopt) or the
  // program ends (its exit code).
  std::optional<int> runMainLoop();
  // Runs one step of the program outside the main loop, the same way.
  std::optional<int> call(const std::function<void()>& step);

  void setText(const std::vector<std::string>& lines);
  std::string line(int n) const;
  ScreenShot screen() { return f->screen(); }
  // Whether the program waited for a key with text at row, column.
  bool shownAt(int row, int column, std::string_view text) const;

  TempDrive drive;
  std::unique_ptr<testing_support::ProgramFixture> f;
  core::Program& p;
  testing_support::ScriptedHost& keys;
};

// "line 1", "line 2", ... as CR LF text.
std::string numberedLines(int first, int last, std::string_view prefix = "line ");
// The lines of CR LF text.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace files_tests
