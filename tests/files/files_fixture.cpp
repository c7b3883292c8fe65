#include "files_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "commands/main_loop.h"
#include "commands/program_start.h"
#include "editor/redraw.h"
#include "pc/hardware/event_source.h"

namespace files_tests {

namespace {

machine::PcSettings settingsFor(const std::filesystem::path& dir,
                                const std::function<void(machine::DriveSetting&)>& tune,
                                charset::TextSetting text = {}) {
  machine::PcSettings s;
  s.dos.text = text;
  machine::DriveSetting c;
  c.letter = 'C';
  c.hostDirectory = dir.string();
  if (tune) tune(c);
  s.dos.drives = {c};
  s.dos.startDirectory = dir.string();
  return s;
}

}  // namespace

TempDrive::TempDrive() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veldrix-files-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  path_ = pattern;
}

TempDrive::~TempDrive() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

FilesTest::FilesTest(std::function<void(machine::DriveSetting&)> tune, const std::vector<std::string>& environment)
    : f(std::make_unique<testing_support::ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2},
                                                          settingsFor(drive.path(), tune), "", environment)),
      p(f->program), keys(f->host) {
  commands::startUp(p);
}

FilesTest::FilesTest(charset::TextSetting text)
    : f(std::make_unique<testing_support::ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2},
                                                          settingsFor(drive.path(), {}, text))),
      p(f->program), keys(f->host) {
  commands::startUp(p);
}

void FilesTest::writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(drive.path() / name, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string FilesTest::readFile(const std::string& name) const {
  std::ifstream in(drive.path() / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FilesTest::fileExists(const std::string& name) const { return std::filesystem::exists(drive.path() / name); }

std::vector<std::string> FilesTest::directoryNames() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(drive.path())) names.push_back(e.path().filename());
  return names;
}

std::optional<int> FilesTest::runMainLoop() { return f->resume(); }

std::optional<int> FilesTest::call(const std::function<void()>& step) {
  return testing_support::ProgramFixture::runStep(step);
}

void FilesTest::setText(const std::vector<std::string>& lines) {
  for (int i = 1; i <= core::TextBuffer::maxLines; ++i) p.text.blankLine(i);
  for (size_t i = 0; i < lines.size(); ++i) p.text.setLine(int(i) + 1, lines[i]);
  p.text.lineCount = int16_t(lines.size());
  editor::redrawWindow(p);
}

bool FilesTest::shownAt(int row, int column, std::string_view text) const {
  for (const ScreenShot& s : keys.waits())
    if (s.cells(row, column, column + int(text.size()) - 1) == text) return true;
  return false;
}

std::string FilesTest::line(int n) const {
  std::string s(p.text.line(n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string numberedLines(int first, int last, std::string_view prefix) {
  std::string text;
  for (int i = first; i <= last; ++i) text += std::string(prefix) + std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace files_tests
