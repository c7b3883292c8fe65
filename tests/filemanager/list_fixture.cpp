#include "list_fixture.h"

#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "commands/program_start.h"
#include "tools/errors/error_report.h"

namespace filemanager_tests {

namespace fs = std::filesystem;

namespace {
fs::path freshDirectory(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("veldrix-fm-") + std::to_string(::getpid()) + "-" + tag + "-" +
                     (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path p = fs::temp_directory_path() / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}
}  // namespace

ListFixture::ListFixture() : root(freshDirectory("c")) {
  settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
  settings.dos.startDirectory = root.string();
}

ListFixture::~ListFixture() {
  fixture_.reset();
  std::error_code ec;
  // Read-only files must be writable again to go.
  for (auto& e : fs::recursive_directory_iterator(root, ec))
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
  for (auto& p : extra_) fs::remove_all(p, ec);
}

void ListFixture::file(const std::string& relative, const std::string& contents) {
  fs::path p = root / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << contents;
}

void ListFixture::directory(const std::string& relative) { fs::create_directories(root / relative); }

fs::path ListFixture::extraDrive(char letter) {
  fs::path p = freshDirectory(std::string(1, letter));
  extra_.push_back(p);
  settings.dos.drives.push_back(machine::DriveSetting{letter, p.string()});
  return p;
}

testing_support::ProgramFixture& ListFixture::program() {
  if (!fixture_)
    fixture_ = std::make_unique<testing_support::ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2},
                                                                 settings);
  return *fixture_;
}

std::optional<filemanager::ListResult> ListFixture::openList() {
  testing_support::ProgramFixture& f = program();
  try {
    commands::startUp(f.program);
    return filemanager::openFileManager(f.program);
  } catch (const testing_support::ScriptFinished&) {
  } catch (const errors::ErrorUnwind&) {
  }
  return std::nullopt;
}

std::string ListFixture::line(int n) { return std::string(program().program.text.line(n)); }

std::vector<std::string> ListFixture::nameColumns() {
  std::vector<std::string> out;
  for (int i = 1; i <= program().program.text.lineCount; ++i) out.push_back(line(i).substr(0, 12));
  return out;
}

filemanager::FileManagerState& ListFixture::state() { return filemanager::fileManagerState(program().program); }

bool ListFixture::screenShowed(const std::string& text) {
  for (const auto& s : program().host.waits())
    for (const auto& row : s.rows)
      if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace filemanager_tests
