#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "commands/program_start.h"
#include "editor/redraw.h"
#include "pc/abi/key_stroke.h"
#include "support/program_fixture.h"

namespace editor_tests {

namespace scan = machine::scan;
namespace mod = machine::mod;
using testing_support::ScreenShot;

// The editor after start-up, with a text put in and a key script to run:
// each test sets the text, scripts keys on `keys`, calls run() and looks at
// the returned screen and at the records.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest()
      : owned(std::make_unique<testing_support::ProgramFixture>()), f(*owned), p(f.program), t(p.text),
        e(p.editor), keys(f.host) {
    commands::startUp(p);
  }

  // Lines 1.. of the text; lineCount follows; the window is redrawn.
  void setText(const std::vector<std::string>& lines) { f.setText(lines); }
  // n lines that are full to column 80, each starting with its number.
  void fillFullLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
      std::string s = "L" + std::to_string(i) + " ";
      while (s.size() < 80) s += char('a' + s.size() % 26);
      lines.push_back(s);
    }
    setText(lines);
  }
  void placeCursor(int line, int column) {
    e.cursorLine = int16_t(line);
    e.cursorColumn = int16_t(column);
  }

  // Runs the main loop on the script; the screen when the script ran out.
  ScreenShot run() {
    EXPECT_FALSE(f.resume().has_value()) << "the program ended";
    return f.screen();
  }
  std::string line(int n) const { return f.line(n); }
  // The status line's "EOF:" field.
  static std::string eofField(const ScreenShot& s) { return s.cells(25, 5, 7); }
  // Screen row of the hardware cursor, 1-based.
  static int cursorRow(const ScreenShot& s) { return s.cursor.row + 1; }
  static int cursorColumn(const ScreenShot& s) { return s.cursor.column + 1; }

  // On the heap: the simulated PC's memory is large.
  std::unique_ptr<testing_support::ProgramFixture> owned;
  testing_support::ProgramFixture& f;
  core::Program& p;
  core::TextBuffer& t;
  core::EditorState& e;
  testing_support::ScriptedHost& keys;
};

}  // namespace editor_tests
