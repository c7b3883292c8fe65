#include <string>
#include <vector>

#include "tools/files/save_text.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

class SaveQuitTest : public FilesTest {
 protected:
  void named(const std::vector<std::string>& lines, const std::string& name = "C:\\TEXT.TXT") {
    setText(lines);
    p.editor.fileName = name;
  }
  std::string row25() { return screen().row(25); }
};

TEST_F(SaveQuitTest, BlankLinesAreWrittenEmptyAndTrailingBlanksDropped) {
  named({"one   ", "two", "", "     ", "five  x  "});
  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("text.txt"), "one\r\ntwo\r\n\r\n\r\nfive  x\r\n");
  EXPECT_FALSE(p.editor.fileChanged);
  EXPECT_EQ(line(1), "one");  // the text stays after N at the exit question
}

TEST_F(SaveQuitTest, AColumnBlockIsSavedAsLinesOfItsWidth) {
  named({"line one is long enough", "0123456789abcdefghijKLMNOP", "short", "0123456789ABCDEFGHIJ"});
  p.editor.blockStartLine = 2;
  p.editor.blockEndLine = 4;
  p.editor.blockLeftColumn = 11;
  p.editor.blockRightColumn = 20;
  p.editor.fileChanged = true;
  keys.alt('x').enter().type("C:\\BLOCK.TXT").enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("block.txt"), "abcdefghij\r\n          \r\nABCDEFGHIJ\r\n");
  // Nothing else changes and nothing else is asked.
  EXPECT_EQ(p.editor.fileName.view(), "C:\\TEXT.TXT");
  EXPECT_TRUE(p.editor.fileChanged);
  EXPECT_EQ(p.editor.blockStartLine, 2);
  EXPECT_FALSE(fileExists("text.txt"));
}

TEST_F(SaveQuitTest, FAtTheBlockQuestionSavesTheFile) {
  named({"abc"});
  p.editor.blockStartLine = p.editor.blockEndLine = 1;
  p.editor.blockLeftColumn = 1;
  p.editor.blockRightColumn = 80;
  keys.alt('x').type("f").enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("text.txt"), "abc\r\n");
}

struct SaveAsCase {
  const char* keys;
  bool written;
  bool cleared;
};

class SaveAsAnswers : public SaveQuitTest, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsAnswers, AtTheSaveFileAsQuestion) {
  const SaveAsCase& c = GetParam();
  named({"hello"});
  keys.alt('x').type(c.keys);
  EXPECT_FALSE(runMainLoop().has_value()) << c.keys;
  EXPECT_EQ(fileExists("text.txt"), c.written) << c.keys;
  if (c.written) {
    EXPECT_EQ(readFile("text.txt"), "hello\r\n");
  }
  EXPECT_EQ(line(1), c.cleared ? "" : "hello") << c.keys;
  EXPECT_EQ(p.editor.fileName.view(), c.cleared ? "" : "C:\\TEXT.TXT") << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAsAnswers,
                         ::testing::Values(SaveAsCase{"\rn", true, false},  // Enter is Y
                                           SaveAsCase{"yn", true, false},
                                           SaveAsCase{"cn", true, true},   // lower-case c
                                           SaveAsCase{"\x1b", false, false},
                                           SaveAsCase{"z", false, false},  // asked again
                                           SaveAsCase{"zyn", true, false}));

// askKey centres its text on column 41.
int centred(std::string_view question) { return 41 - int(question.size()) / 2; }

TEST_F(SaveQuitTest, TheQuestionsRead) {
  named({"hello"});
  keys.alt('x').type("z").type("y").enter();
  EXPECT_EQ(runMainLoop(), 0);
  const std::string saveAs = "Save file as C:\\TEXT.TXT (Y/n/c) ";
  EXPECT_TRUE(shownAt(25, centred(saveAs), saveAs));
  EXPECT_TRUE(shownAt(25, centred("Exit Veldrix? (Y/n) "), "Exit Veldrix? (Y/n) "));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen().row(r), "");
  EXPECT_EQ(readFile("text.txt"), "hello\r\n");
}

TEST_F(SaveQuitTest, AnotherNameAndTheOverwriteQuestionForA200ByteFile) {
  named({"new text"});
  writeFile("old.txt", std::string(198, 'o') + "\r\n");
  // N: asked for a name again; then Y replaces the file.
  keys.alt('x').type("n").type("C:\\OLD.TXT").enter().type("n");
  keys.type("C:\\OLD.TXT").enter().then([&] { EXPECT_EQ(readFile("old.txt").size(), 200u); });
  keys.type("y").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  const std::string overwrite = "C:\\OLD.TXT already exists. Overwrite? (y/N) ";
  EXPECT_TRUE(shownAt(25, centred(overwrite), overwrite));
  int fileNamePrompts = 0;
  for (const ScreenShot& s : keys.waits())
    if (s.cells(25, 26, 43) == "File name to use: " && s.cells(25, 45, 54) == "          ") ++fileNamePrompts;
  EXPECT_EQ(fileNamePrompts, 2);
  EXPECT_EQ(readFile("old.txt"), "new text\r\n");
  EXPECT_EQ(p.editor.fileName.view(), "C:\\OLD.TXT");
  EXPECT_EQ(screen().cells(25, 48, 74), "C:\\OLD.TXT" + std::string(17, ' '));
}

TEST_F(SaveQuitTest, AOneByteFileIsReplacedWithoutAsking) {
  named({"new"});
  writeFile("tiny.txt", "x");
  keys.alt('x').type("n").type("C:\\TINY.TXT").enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("tiny.txt"), "new\r\n");
}

TEST_F(SaveQuitTest, AnEmptyNameQuitsWithoutSavingAfterAsking) {
  setText({"unsaved"});
  p.editor.fileChanged = true;
  keys.alt('x').enter().type("n");  // no name given, then N: back to the text
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, centred("Quit without saving (y/N)"), "Quit without saving (y/N)"));
  EXPECT_EQ(line(1), "unsaved");
  keys.alt('x').enter().type("y");
  EXPECT_EQ(runMainLoop(), 0);
  EXPECT_TRUE(directoryNames().empty());
}

TEST_F(SaveQuitTest, AltQOnAChangedText) {
  setText({"changed"});
  p.editor.fileChanged = true;
  keys.alt('q').enter();  // the default keeps the text
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, centred("Quit without saving? (y/N)"), "Quit without saving? (y/N)"));
  EXPECT_EQ(line(1), "changed");
  keys.alt('q').type("y");
  EXPECT_EQ(runMainLoop(), 0);
  EXPECT_EQ(screen().cursor.row, 23);  // row 24, counted from 0
  EXPECT_EQ(screen().cursor.column, 0);
}

TEST_F(SaveQuitTest, AltQOnAnUnchangedTextLeavesAtOnce) {
  setText({"same"});
  keys.alt('q');
  EXPECT_EQ(runMainLoop(), 0);
}

// The alarm list's hand-back, as start-up would set it: counts its calls
// and takes Alt-X or leaves it to the dialogue.
int alarmEditCalls = 0;
bool alarmListInBuffer = false;
bool countedAlarmEdit(core::Program&) {
  ++alarmEditCalls;
  return alarmListInBuffer;
}

struct AlarmEditCase {
  const char* name;
  char altKey;
  bool listInBuffer;
  int calls;
  bool saved;
};

class AlarmListAtQuit : public SaveQuitTest, public ::testing::WithParamInterface<AlarmEditCase> {};

TEST_P(AlarmListAtQuit, AltXHandsTheListBackInsteadOfSaving) {
  const AlarmEditCase& c = GetParam();
  named({"alarm text"});
  p.finishAlarmEdit = countedAlarmEdit;
  alarmEditCalls = 0;
  alarmListInBuffer = c.listInBuffer;
  keys.alt(c.altKey);
  if (c.saved) keys.enter().type("n");  // Y at "Save file as", N at the exit question
  runMainLoop();
  EXPECT_EQ(alarmEditCalls, c.calls);
  EXPECT_EQ(fileExists("text.txt"), c.saved);
  bool askedToSave = false;
  for (const ScreenShot& s : keys.waits())
    if (s.row(25).find("Save file as") != std::string::npos) askedToSave = true;
  EXPECT_EQ(askedToSave, c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmListAtQuit,
    ::testing::Values(AlarmEditCase{"ListInTheBufferTakesAltX", 'x', true, 1, false},
                      AlarmEditCase{"NoListLeavesTheDialogue", 'x', false, 1, true},
                      AlarmEditCase{"AltQNeverHandsTheListBack", 'q', true, 0, false}),
    [](const ::testing::TestParamInfo<AlarmEditCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace files_tests
