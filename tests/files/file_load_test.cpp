#include <string>
#include <vector>

#include "core/load_state.h"
#include "commands/main_loop.h"
#include "tools/errors/error_report.h"
#include "tools/files/file_load.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

class FileLoadTest : public FilesTest {
 protected:
  // Loads C:\<name> directly; the keys scripted before answer its questions.
  void load(const std::string& name) {
    EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\" + name); }).has_value());
  }
  core::LoadState& state() { return core::loadState(p); }
};

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

class ReadLinesTest : public FileLoadTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadLinesTest, StoresTheLinesOfTheFile) {
  const ReadCase& c = GetParam();
  writeFile("t.txt", c.bytes);
  load("T.TXT");
  ASSERT_EQ(p.text.lineCount, int(c.lines.size())) << c.what;
  for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(line(int(i) + 1), c.lines[i]) << c.what << " line " << i + 1;
  EXPECT_EQ(p.editor.fileName.view(), "C:\\T.TXT");
  EXPECT_FALSE(p.editor.fileChanged);
  EXPECT_EQ(p.editor.cursorLine, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLinesTest,
    ::testing::Values(ReadCase{"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
                      ReadCase{"no end on the last line", "one\r\ntwo", {"one", "two"}},
                      ReadCase{"CR alone", "one\rtwo\r", {"one", "two"}},
                      ReadCase{"LF alone, as Unix writes it", "one\ntwo\n", {"one", "two"}},
                      ReadCase{"an empty line", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
                      ReadCase{"Ctrl-Z ends the file", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
                      ReadCase{"Ctrl-Z after the last line end", "one\r\n\x1A", {"one"}},
                      ReadCase{"characters 0 are dropped", std::string("a\0b\r\n", 5), {"ab"}},
                      ReadCase{"other control characters stay", "a\x07\x1B" "b\r\n", {"a\x07\x1B" "b"}},
                      ReadCase{"tab after ab", "ab\tc\r\n", {"ab      c"}},
                      ReadCase{"tab in column 8", "1234567\tX\r\n", {"1234567 X"}},
                      ReadCase{"tab in column 9", "12345678\tX\r\n", {"12345678        X"}},
                      ReadCase{"two tabs", "\t\tX\r\n", {std::string(16, ' ') + "X"}},
                      ReadCase{"an empty file", "", {}},
                      ReadCase{"keys after stuff: keep Enter and code 0 with its scan code",
                               std::string("03/15/89 14:00 stuff:dir\r\0\x3B\r\nnext\r\n", 35),
                               {std::string("03/15/89 14:00 stuff:dir\r\0\x3B", 27), "next"}},
                      ReadCase{"a key's scan code may be any byte, a tab among the keys is a key",
                               std::string("stuff:\0\x1A\0\r\0\n\0\0\tx\r\n", 18),
                               {std::string("stuff:\0\x1A\0\r\0\n\0\0\tx", 16)}},
                      ReadCase{"before stuff: a CR alone still ends the line", "one\rstuff:a\r\n", {"one", "stuff:a"}},
                      ReadCase{"a keystroke line ends at CR LF, LF alone or the end of the file",
                               "stuff:a\nstuff:b\rstuff:c\r\n", {"stuff:a", "stuff:b\rstuff:c"}},
                      ReadCase{"Ctrl-Z among the keys ends the file", "stuff:a\x1A" "b\r\nmore\r\n", {"stuff:a"}}));

// Eight lines of 60 characters and their CR LF: the next byte is the 497th
// of the file, 16 before the end of the reader's first block of 512.
std::string firstLines() {
  std::string text;
  for (int i = 0; i < 8; ++i) text += std::string(60, 'x') + "\r\n";
  return text;
}
std::vector<std::string> firstLinesRead(std::vector<std::string> more) {
  std::vector<std::string> lines(8, std::string(60, 'x'));
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Lines whose plain characters the reader takes many at a time, with what
// it must still see among them: line ends, 0s and the keystroke mark, also
// where the read block ends.
INSTANTIATE_TEST_SUITE_P(
    PlainRuns, ReadLinesTest,
    ::testing::Values(
        ReadCase{"a CR LF across the read block", firstLines() + std::string(15, 'y') + "\r\nz\r\n",
                 firstLinesRead({std::string(15, 'y'), "z"})},
        ReadCase{"a CR, 0 and LF across the read block",
                 firstLines() + std::string(15, 'y') + std::string("\r\0\nz\r\n", 6),
                 firstLinesRead({std::string(15, 'y'), "z"})},
        ReadCase{"a lone CR at the end of the read block", firstLines() + std::string(15, 'y') + "\rz\r\n",
                 firstLinesRead({std::string(15, 'y'), "z"})},
        ReadCase{"the keystroke mark across the read block", firstLines() + "0123456789abcstuff:k\rj\r\n",
                 firstLinesRead({"0123456789abcstuff:k\rj"})},
        ReadCase{"colons before the keystroke mark",
                 std::string("at 10:30: a long text before the stuff:ab\r\x00\x3B\r\nnext\r\n", 52),
                 {std::string("at 10:30: a long text before the stuff:ab\r\x00\x3B", 44), "next"}},
        ReadCase{"the keystroke mark with a 0 in it",
                 std::string("a text long enough for two blocks: st\0uff:x\0\x3B\r\nnext\r\n", 53),
                 {std::string("a text long enough for two blocks: stuff:x\0\x3B", 44), "next"}},
        ReadCase{"0s inside a long run", std::string("abcdefghijklmnopqrstu\0\0vwxyz0123456789ABCDEF\r\n", 46),
                 {"abcdefghijklmnopqrstuvwxyz0123456789ABCDEF"}},
        ReadCase{"Ctrl-Z after a long run", std::string(30, 'a') + "\x1A" "more\r\n", {std::string(30, 'a')}},
        ReadCase{"high bytes among long runs", std::string(20, 'a') + "\xC9\xCD\xBB" + std::string(20, 'b') + "\r\n",
                 {std::string(20, 'a') + "\xC9\xCD\xBB" + std::string(20, 'b')}}));

TEST_F(FileLoadTest, AFileOfExactly500LinesLoadsWholeOutOfSectionMode) {
  writeFile("five.txt", numberedLines(1, 500));
  load("FIVE.TXT");
  EXPECT_EQ(p.text.lineCount, 500);
  EXPECT_EQ(line(500), "line 500");
  EXPECT_FALSE(state().sectioned());
  EXPECT_EQ(p.editor.fileName.view(), "C:\\FIVE.TXT");
}

TEST_F(FileLoadTest, LongLineWrappedAndLaterOnesWrappedSilentlyAfterEnter) {
  std::string longLine(170, 'x');
  for (int i = 0; i < 170; ++i) longLine[size_t(i)] = char('a' + i / 10);
  writeFile("long.txt", "short\r\n" + longLine + "\r\n" + std::string(90, 'y') + "\r\nend\r\n");
  keys.type("2").enter();
  // As after the file manager: the messages start at the top left.
  p.platform.screen.clearScreen();
  p.platform.screen.setCursor(1, 1);
  load("LONG.TXT");
  ASSERT_EQ(p.text.lineCount, 6);
  EXPECT_EQ(line(1), "short");
  EXPECT_EQ(line(2), longLine.substr(0, 80));
  EXPECT_EQ(line(3), longLine.substr(80, 80));  // 161-170 are lost
  EXPECT_EQ(line(4), std::string(80, 'y'));
  EXPECT_EQ(line(5), std::string(10, 'y'));
  EXPECT_EQ(line(6), "end");
  EXPECT_FALSE(state().keepAsking);
  EXPECT_EQ(state().longLineChoice, 2);
  ScreenShot s = screen();
  // The question's screen: the text, its rest in reverse video, the lines.
  EXPECT_EQ(s.row(1), longLine.substr(0, 80));
  EXPECT_EQ(s.attr(1, 80), 0x07);
  EXPECT_EQ(s.row(2), longLine.substr(80, 80));
  EXPECT_EQ(s.row(3), longLine.substr(160));
  EXPECT_EQ(s.attr(2, 1), 0x70);
  EXPECT_EQ(s.row(4), "");
  EXPECT_EQ(s.row(5), "Line exceeds maximum line length of 80 .");
  EXPECT_EQ(s.row(6), "1-Truncate  2-Wrap  3-Abort the file load:");
  EXPECT_EQ(s.row(7), "Keep asking each time? (Y/n):");
}

// A text of two full rows leaves the cursor at the start of the third: the
// line end still follows, then the empty line.
TEST_F(FileLoadTest, ALongLineOfTwoFullRowsIsFollowedByALineEndAndAnEmptyLine) {
  writeFile("long.txt", std::string(160, 'z') + "\r\n");
  keys.type("1").enter();
  p.platform.screen.clearScreen();
  p.platform.screen.setCursor(1, 1);
  load("LONG.TXT");
  ScreenShot s = screen();
  EXPECT_EQ(s.row(2), std::string(80, 'z'));
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row(4), "");
  EXPECT_EQ(s.row(5), "Line exceeds maximum line length of 80 .");
}

TEST_F(FileLoadTest, KeepAskingWithYAsksAgainAndTruncates) {
  writeFile("long.txt", std::string(85, 'a') + "\r\n" + std::string(85, 'b') + "\r\n");
  keys.type("1y1n");
  load("LONG.TXT");
  ASSERT_EQ(p.text.lineCount, 2);
  EXPECT_EQ(line(1), std::string(80, 'a'));
  EXPECT_EQ(line(2), std::string(80, 'b'));
  EXPECT_FALSE(state().keepAsking);
}

TEST_F(FileLoadTest, AMissingFileShowsNotFoundAndLeavesAnEmptyBufferWithTheName) {
  setText({"old text"});
  keys.type("x");
  load("NOPE.TXT");
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(line(1), "");
  EXPECT_EQ(p.editor.fileName.view(), "C:\\NOPE.TXT");
  EXPECT_TRUE(shownAt(25, 25, "C:\\NOPE.TXT not found"));
  EXPECT_FALSE(errors::errorReportState(p).errorPending);
  EXPECT_FALSE(fileExists("nope.txt"));
}

TEST_F(FileLoadTest, AppendingThirtyLinesToAHundred) {
  writeFile("more.txt", numberedLines(1, 30, "more "));
  std::vector<std::string> text;
  for (int i = 1; i <= 100; ++i) text.push_back("text " + std::to_string(i));
  setText(text);
  p.editor.fileName = "C:\\MAIN.TXT";
  p.editor.appendMode = true;
  load("MORE.TXT");
  EXPECT_EQ(p.text.lineCount, 130);
  EXPECT_EQ(line(100), "text 100");
  EXPECT_EQ(line(101), "more 1");
  EXPECT_EQ(line(130), "more 30");
  EXPECT_EQ(p.editor.cursorLine, 101);
  EXPECT_EQ(p.editor.topLine, 91);
  EXPECT_EQ(p.editor.bottomLine, 114);
  EXPECT_EQ(p.editor.fileName.view(), "C:\\MAIN.TXT");
}

TEST_F(FileLoadTest, AnAppendThatFillsTheTextStopsAtLine500) {
  writeFile("more.txt", numberedLines(1, 30, "more "));
  std::vector<std::string> text(490, "x");
  setText(text);
  p.editor.fileName = "C:\\MAIN.TXT";
  p.editor.appendMode = true;
  keys.type("x");
  load("MORE.TXT");
  EXPECT_EQ(p.text.lineCount, 500);
  EXPECT_EQ(line(500), "more 10");
  EXPECT_EQ(line(501).substr(27), "* * MAXIMUM LINE LIMIT * *");
  EXPECT_FALSE(core::loadState(p).sectioned());
  EXPECT_EQ(p.editor.fileName.view(), "C:\\MAIN.TXT");
}

}  // namespace
}  // namespace files_tests

namespace {

class VeryLongLineTest : public files_tests::FilesTest {};

// A file of one line of 3 MB: the load shows that it works, and Escape
// abandons it (an empty, unnamed text and the load dialogue again).
TEST_F(VeryLongLineTest, ShowsProgressAndStopsOnEscape) {
  writeFile("huge.txt", std::string(3u << 20, 'h'));
  bool progressShown = false;
  keys.then([&] { progressShown = screen().row(25).find("Reading a very long line: 1 MB. Escape stops.") == 0; }, 0);
  // No time passes while the file is read: both come at the first polls.
  keys.key(machine::scan::kEscape, 0, 0);
  call([&] { files::loadTextFile(p, "C:\\HUGE.TXT"); });
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(p.editor.fileName.view(), "");
  // The load dialogue's listing, not the file.
  EXPECT_EQ(line(1).substr(0, 8), "HUGE    ");
}

// Without a key the line is read to its end: the long-line step gets its
// first rows as for any long line.
TEST_F(VeryLongLineTest, IsReadPastToTheNextLine) {
  writeFile("huge.txt", std::string(3u << 20, 'h') + "\r\nnext\r\n");
  keys.type("1").type("n");
  call([&] { files::loadTextFile(p, "C:\\HUGE.TXT"); });
  ASSERT_EQ(p.text.lineCount, 2);
  EXPECT_EQ(line(1), std::string(80, 'h'));
  EXPECT_EQ(line(2), "next");
}

}  // namespace

namespace {

class AppendNearTheEndTest : public files_tests::FilesTest {};

// Appending onto a text of nearly 500 lines keeps the window inside the
// text: its top is at most the last top whose window ends at the marker.
TEST_F(AppendNearTheEndTest, TheWindowStaysInsideTheText) {
  std::vector<std::string> lines(495, "line");
  setText(lines);
  writeFile("add.txt", "one\r\ntwo\r\nthree\r\n");
  p.editor.appendMode = true;
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "C:\\ADD.TXT"); }).has_value());
  EXPECT_EQ(p.text.lineCount, 498);
  EXPECT_EQ(p.editor.topLine, core::EditorState::lastTopLine);
  EXPECT_EQ(p.editor.bottomLine, core::TextBuffer::kMarkerLine);
}

}  // namespace
