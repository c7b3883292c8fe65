#include <string>
#include <vector>

#include "editor/line_buffer.h"
#include "editor_fixture.h"

namespace editor_tests {
namespace {

class LineBufferTest : public EditorTest {
 protected:
  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
  }
  // Screens shown while the program waited whose row 25 held text.
  std::vector<std::string> promptRows() const {
    std::vector<std::string> rows;
    for (const ScreenShot& w : keys.waits())
      if (w.row(25).rfind("EOF:", 0) != 0) rows.push_back(w.row(25));
    return rows;
  }
};

TEST_F(LineBufferTest, ThreeDeletionsComeBackInTheirOrder) {
  setText(numbered(4));
  keys.alt('d').alt('d').alt('d').alt('v').alt('v').alt('v');
  ScreenShot s = run();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.row(i), "line " + std::to_string(i));
  EXPECT_EQ(t.lineCount, 4);
  EXPECT_TRUE(e.fileChanged);
}

TEST_F(LineBufferTest, ElevenDeletionsAndElevenPastes) {
  setText(numbered(12));
  for (int i = 0; i < 11; ++i) keys.alt('d');
  for (int i = 0; i < 11; ++i) keys.alt('v');
  keys.type("x");  // acknowledges the message
  ScreenShot s = run();
  // Ten lines come back; the oldest deletion (line 1) was pushed out.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.row(i), "line " + std::to_string(i + 1)) << i;
  EXPECT_EQ(s.row(11), "line 12");
  EXPECT_EQ(t.lineCount, 11);
  std::vector<std::string> prompts = promptRows();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], std::string(32, ' ') + "Buffer is empty.");
  EXPECT_EQ(s.row(1), "line 2");  // the acknowledging key typed nothing
}

TEST_F(LineBufferTest, AltVBringsBackALineAsItWasBeforeTyping) {
  setText({"original", "other"});
  keys.type("XY").key(scan::kDown).alt('v');
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), "XYiginal");
  EXPECT_EQ(s.row(2), "original");
  EXPECT_EQ(s.row(3), "other");
  EXPECT_EQ(e.cursorLine, 2);
}

TEST_F(LineBufferTest, ChangingABlankLineSavesNothing) {
  setText({"", "keep"});
  keys.type("new").key(scan::kDown).alt('v').type(" ");
  run();
  EXPECT_EQ(promptRows(), std::vector<std::string>{std::string(32, ' ') + "Buffer is empty."});
  EXPECT_EQ(line(2), "keep");
}

TEST_F(LineBufferTest, OneLineIsSavedOncePerVisit) {
  setText({"abc"});
  keys.key(scan::kDelete).key(scan::kDelete).key(scan::kEnd).type("z");
  run();
  editor::LineBuffer& b = editor::lineBuffer(p);
  EXPECT_EQ(b.slot(1).substr(0, 4), "abc ");
  EXPECT_TRUE(b.slotBlank(2));
}

TEST_F(LineBufferTest, CtrlEndCutsToTheBufferAndAltVPastesIt) {
  setText({"keep this part"});
  placeCursor(1, 5);
  keys.ctrl(scan::kEnd).key(scan::kDown).alt('v');
  ScreenShot s = run();
  EXPECT_EQ(s.row(1), "keep");
  EXPECT_EQ(s.row(2), "keep this part");
}

TEST_F(LineBufferTest, PasteWithFiveHundredLinesIsRefused) {
  fillFullLines(500);
  editor::pushLine(p, "saved line");
  keys.alt('v').type(" ");
  run();
  EXPECT_EQ(promptRows(), std::vector<std::string>{std::string(30, ' ') + " 500 line limit hit."});
  EXPECT_EQ(editor::lineBuffer(p).slot(1).substr(0, 10), "saved line");
  EXPECT_EQ(t.lineCount, 500);
}

TEST_F(LineBufferTest, PasteMovesABlockBelowTheCursor) {
  setText(numbered(6));
  e.blockStartLine = 3;
  e.blockEndLine = 4;
  e.blockLeftColumn = 1;
  e.blockRightColumn = 80;
  editor::pushLine(p, "pasted");
  placeCursor(2, 1);
  keys.alt('v');
  run();
  EXPECT_EQ(e.blockStartLine, 4);
  EXPECT_EQ(e.blockEndLine, 5);
  EXPECT_EQ(line(2), "pasted");
}

TEST_F(LineBufferTest, PasteOnALineTypedBelowTheTextKeepsThatLine) {
  setText({"one"});
  editor::pushLine(p, "pasted");
  keys.key(scan::kDown).key(scan::kDown).type("typed").alt('v');
  run();
  EXPECT_EQ(line(3), "pasted");
  EXPECT_EQ(line(4), "typed");
  EXPECT_EQ(t.lineCount, 4);
}

}  // namespace
}  // namespace editor_tests
