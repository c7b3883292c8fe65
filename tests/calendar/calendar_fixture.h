#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "support/program_fixture.h"

namespace calendar_tests {

using testing_support::ScreenShot;

// The program after start-up on 15 March 1989 (a Wednesday), drive C: a
// fresh directory that is also where the program and its shipped data
// files stand.
class CalendarSession {
 public:
  explicit CalendarSession(machine::DateTime now = {1989, 3, 15, 9, 0, 0, 0, 3});

  void writeFile(const std::string& name, std::string_view bytes);
  std::string readFile(const std::string& name) const;
  bool fileExists(const std::string& name) const;
  // The shipped data file of that name copied onto drive C:.
  void installShipped(const std::string& name);

  std::optional<int> runMainLoop() { return f.resume(); }
  // Runs one step outside the main loop until the key script is used up.
  std::optional<int> call(const std::function<void()>& step);

  std::string line(int n) const { return f.line(n); }
  void setText(const std::vector<std::string>& lines) { f.setText(lines); }
  // Whether the program waited for a key with text at row, column.
  bool shownAt(int row, int column, std::string_view text) const;
  bool shownAnywhereOnRow(int row, std::string_view text) const;

  testing_support::ProgramFixture f;
  core::Program& p;
  testing_support::ScriptedHost& keys;
};

class CalendarTest : public ::testing::Test, public CalendarSession {};

// Text as CR LF lines.
std::string crlf(const std::vector<std::string>& lines);
// The shipped data file's bytes.
std::string shippedFile(const std::string& name);

}  // namespace calendar_tests
