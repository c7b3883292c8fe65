#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/program.h"
#include "commands/program_start.h"
#include "editor/redraw.h"
#include "support/program_fixture.h"

namespace search_tests {

using testing_support::ScreenShot;

// The editor after start-up with a text put in: a test scripts keys on
// `keys`, calls run() and then looks at the text, the state and the
// screens the program showed while it waited for keys.
class Session {
 public:
  explicit Session(const std::vector<std::string>& lines, int cursorLine = 1, int cursorColumn = 1)
      : p(f.program), t(p.text), e(p.editor), keys(f.host) {
    commands::startUp(p);
    setText(lines);
    e.cursorLine = int16_t(cursorLine);
    e.cursorColumn = int16_t(cursorColumn);
  }

  void setText(const std::vector<std::string>& lines) { f.setText(lines); }
  void setMargins(int left, int right) {
    e.leftMargin = int16_t(left);
    e.rightMargin = int16_t(right);
  }

  // Runs the main loop until the script is used up.
  ScreenShot run() {
    EXPECT_FALSE(f.resume().has_value()) << "the program ended";
    return f.screen();
  }

  std::string line(int n) const { return f.line(n); }
  std::vector<std::string> text() const { return f.text(); }

  // The screens that showed `message` on row 25, in order.
  std::vector<ScreenShot> screensShowing(std::string_view message) const {
    std::vector<ScreenShot> found;
    for (const ScreenShot& s : f.host.waits())
      if (s.row(25).find(message) != std::string::npos) found.push_back(s);
    return found;
  }
  int timesShown(std::string_view message) const { return int(screensShowing(message).size()); }
  // Every message row 25 showed that is not the status line, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> shown;
    for (const ScreenShot& s : f.host.waits()) {
      std::string r = s.row(25);
      size_t first = r.find_first_not_of(' ');
      if (first == std::string::npos || r.rfind("EOF:", 0) == 0) continue;
      shown.push_back(r.substr(first));
    }
    return shown;
  }

  // The first cell of each highlighted run in the window, as (row, column).
  std::vector<std::pair<int, int>> highlights(const ScreenShot& s) const {
    std::vector<std::pair<int, int>> runs;
    uint8_t high = 0x0F;
    for (int r = 1; r <= 24; ++r)
      for (int c = 1; c <= 80; ++c)
        if (s.attr(r, c) == high && (c == 1 || s.attr(r, c - 1) != high)) runs.emplace_back(r, c);
    return runs;
  }

  testing_support::ProgramFixture f;
  core::Program& p;
  core::TextBuffer& t;
  core::EditorState& e;
  testing_support::ScriptedHost& keys;
};

}  // namespace search_tests
