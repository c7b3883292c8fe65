#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "commands/program_start.h"
#include "editor/commit.h"
#include "editor/line_buffer.h"
#include "editor/redraw.h"
#include "pc/abi/key_stroke.h"
#include "support/program_fixture.h"

namespace block_tests {

namespace scan = machine::scan;
namespace mod = machine::mod;
using testing_support::ScreenShot;

constexpr uint8_t kNormal = 0x07, kReverse = 0x70;

// The editor after start-up with a text put in.  A test scripts keys on
// `keys` (moving the cursor with moveTo between them), calls run() and
// looks at the text, the marks and the screens shown while it waited.
class Session {
 public:
  explicit Session(const std::vector<std::string>& lines = {}, int cursorLine = 1, int cursorColumn = 1)
      : owned(std::make_unique<testing_support::ProgramFixture>()), f(*owned), p(f.program), t(p.text),
        e(p.editor), keys(f.host) {
    commands::startUp(p);
    setText(lines);
    e.cursorLine = int16_t(cursorLine);
    e.cursorColumn = int16_t(cursorColumn);
  }

  void setText(const std::vector<std::string>& lines) {
    f.setText(lines);
    if (lines.empty()) t.lineCount = 1;
  }
  // n lines "line 1", "line 2", ...
  void numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    setText(lines);
  }
  void mark(int startLine, int endLine, int leftColumn, int rightColumn) {
    e.blockStartLine = int16_t(startLine);
    e.blockEndLine = int16_t(endLine);
    e.blockLeftColumn = int16_t(leftColumn);
    e.blockRightColumn = int16_t(rightColumn);
    editor::redrawWindow(p);
  }
  // Puts the cursor there between two keys, as the movement keys would
  // (the line left behind is committed).
  Session& moveTo(int line, int column) {
    keys.then([this, line, column] {
      editor::commitLine(p);
      e.cursorLine = int16_t(line);
      e.cursorColumn = int16_t(column);
    });
    return *this;
  }

  ScreenShot run() {
    EXPECT_FALSE(f.resume().has_value()) << "the program ended";
    return f.screen();
  }

  std::string line(int n) const { return f.line(n); }
  std::vector<std::string> text() const { return f.text(); }
  struct Marks {
    int start, end, left, right;
    friend bool operator==(const Marks&, const Marks&) = default;
  };
  Marks marks() const { return {e.blockStartLine, e.blockEndLine, e.blockLeftColumn, e.blockRightColumn}; }
  // Slot n of the line buffer without trailing blanks.
  std::string slot(int n) {
    std::string s(editor::lineBuffer(p).slot(n));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // Fills the ten slots with "old 1" (newest) to "old 10".
  void fillLineBuffer() {
    for (int n = 10; n >= 1; --n) editor::pushLine(p, "old " + std::to_string(n));
  }
  int timesShown(std::string_view message) const {
    int n = 0;
    for (const ScreenShot& s : f.host.waits())
      if (s.row(25).find(message) != std::string::npos) ++n;
    return n;
  }

  // On the heap: the simulated PC's memory is large.
  std::unique_ptr<testing_support::ProgramFixture> owned;
  testing_support::ProgramFixture& f;
  core::Program& p;
  core::TextBuffer& t;
  core::EditorState& e;
  testing_support::ScriptedHost& keys;
};

inline std::ostream& operator<<(std::ostream& os, const Session::Marks& m) {
  return os << "lines " << m.start << "-" << m.end << " columns " << m.left << "-" << m.right;
}

}  // namespace block_tests
