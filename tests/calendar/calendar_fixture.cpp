#include "calendar_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "commands/program_start.h"
#include "pc/hardware/event_source.h"

namespace calendar_tests {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

CalendarSession::CalendarSession(machine::DateTime now) : f(now), p(f.program), keys(f.host) {
  commands::startUp(p);
}

void CalendarSession::writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(std::filesystem::path(f.scratch) / name, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string CalendarSession::readFile(const std::string& name) const {
  return slurp(std::filesystem::path(f.scratch) / name);
}

bool CalendarSession::fileExists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(f.scratch) / name);
}

void CalendarSession::installShipped(const std::string& name) { writeFile(name, shippedFile(name)); }

std::optional<int> CalendarSession::call(const std::function<void()>& step) {
  return testing_support::ProgramFixture::runStep(step);
}

bool CalendarSession::shownAt(int row, int column, std::string_view text) const {
  for (const ScreenShot& s : keys.waits())
    if (s.cells(row, column, column + int(text.size()) - 1) == text) return true;
  return false;
}

bool CalendarSession::shownAnywhereOnRow(int row, std::string_view text) const {
  for (const ScreenShot& s : keys.waits())
    if (s.row(row).find(text) != std::string::npos) return true;
  return false;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string shippedFile(const std::string& name) {
  const char* source = std::getenv("VELDRIX_SOURCE_DIR");
  if (!source) throw std::runtime_error("VELDRIX_SOURCE_DIR is not set");
  return slurp(std::filesystem::path(source) / "data" / name);
}

}  // namespace calendar_tests
