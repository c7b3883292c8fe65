#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/filemanager/file_manager.h"
#include "support/program_fixture.h"

namespace filemanager_tests {

// A temporary directory mapped as drive C: (the current drive, its root
// the current directory unless told), with the whole program on top.
// openList() starts the editor and opens the file manager directly.
class ListFixture {
 public:
  ListFixture();
  ~ListFixture();

  // Makes files (with their contents) and directories under the drive.
  void file(const std::string& relative, const std::string& contents = "");
  void directory(const std::string& relative);
  std::filesystem::path host(const std::string& relative) const { return root / relative; }
  // Another temporary directory as drive letter (for drive changes).
  std::filesystem::path extraDrive(char letter);
  // The drive is write-protected / the program starts in this directory.
  void readOnlyDrive() { settings.dos.drives.front().readOnly = true; }
  void startIn(const std::string& relative) { settings.dos.startDirectory = (root / relative).string(); }

  // Builds the program (after the files and settings are in place).
  testing_support::ProgramFixture& program();
  testing_support::ScriptedHost& script() { return program().host; }
  // Runs start-up and the file manager until the script is used up or the
  // list ends; the result when it ended.
  std::optional<filemanager::ListResult> openList();

  // The text of line n (80 columns) and of lines 1..lineCount.
  std::string line(int n);
  std::vector<std::string> nameColumns();  // columns 1-12 of each line, blanks kept
  filemanager::FileManagerState& state();
  bool screenShowed(const std::string& text);  // at any wait, on any row

  std::filesystem::path root;
  machine::PcSettings settings;

 private:
  std::vector<std::filesystem::path> extra_;
  std::unique_ptr<testing_support::ProgramFixture> fixture_;
};

}  // namespace filemanager_tests
