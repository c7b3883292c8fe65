#include "support/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "editor/redraw.h"

namespace testing_support {

machine::PcSettings ProgramFixture::hermetic(machine::PcSettings s, std::string& scratch) {
  const auto& drives = s.dos.drives;
  bool defaultDrives = drives.size() == 1 && drives[0].letter == 'C' && drives[0].hostDirectory == "/";
  if (defaultDrives && s.dos.startDirectory.empty()) {
    char pattern[] = "/tmp/veldrix-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
    scratch = pattern;
    s.dos.drives[0].hostDirectory = scratch;
    s.dos.startDirectory = scratch;
  }
  return s;
}

std::optional<int> ProgramFixture::runStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const testing_support::ScriptFinished&) {
    return std::nullopt;
  } catch (const machine::ProgramExit& e) {
    return e.code;
  }
  return std::nullopt;
}

ProgramFixture::~ProgramFixture() {
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
}

void ProgramFixture::setText(const std::vector<std::string>& lines) {
  core::TextBuffer& t = program.text;
  for (int i = 1; i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  for (size_t i = 0; i < lines.size(); ++i) t.setLine(int(i) + 1, lines[i]);
  t.lineCount = int16_t(lines.size());
  editor::redrawWindow(program);
}

std::string ProgramFixture::line(int n) const {
  std::string s(program.text.line(n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> ProgramFixture::text() const {
  std::vector<std::string> lines;
  for (int n = 1; n <= program.text.lineCount; ++n) lines.push_back(line(n));
  return lines;
}

}  // namespace testing_support
