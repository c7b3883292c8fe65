#include <gtest/gtest.h>

#include <string>

#include "tools/files/file_load.h"
#include "files/files_fixture.h"
#include "core/load_state.h"

namespace files_tests {
namespace {

class UnsavedTextTest : public FilesTest {
 protected:
  bool asked(const std::string& question) const {
    for (const ScreenShot& s : keys.waits())
      if (s.row(25).find(question) != std::string::npos) return true;
    return false;
  }
  // C:\CUT.TXT loaded with its long second line truncated.
  void loadCutFile() {
    writeFile("cut.txt", "first\r\n" + std::string(100, 'x') + "\r\nlast\r\n");
    keys.type("1").type("n");
    EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\CUT.TXT"); }).has_value());
    ASSERT_EQ(p.text.lineCount, 3);
    ASSERT_EQ(core::loadState(p).partOf.view(), "C:\\CUT.TXT");
  }
  const std::string kNotWhole = "The text is not the whole file. Save over C:\\CUT.TXT? (y/N)";
};

// Escape at an error message ends a program that is not resident: a
// changed text goes only after a yes.
TEST_F(UnsavedTextTest, EscapeAtAnErrorAsksBeforeTheTextIsLost) {
  setText({"unsaved", "text"});
  p.editor.fileChanged = true;
  keys.alt('n').type("a").escape().type("n");  // appending an unnamed text fails
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(asked("Quit without saving? (y/N)"));
  EXPECT_EQ(line(1), "unsaved");

  keys.alt('n').type("a").escape().type("y");
  EXPECT_EQ(runMainLoop(), 0);
}

TEST_F(UnsavedTextTest, AltNOnAChangedOneLineTextAsksBeforeClearingIt) {
  setText({"one line"});
  p.editor.fileChanged = true;
  keys.alt('n').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(asked("Changes in file.  Clear anyway?  (y/N)"));
  EXPECT_EQ(line(1), "one line");
}

TEST_F(UnsavedTextTest, ReplacingAChangedTextAsksBeforeClearingIt) {
  setText({"two", "lines"});
  p.editor.fileChanged = true;
  keys.alt('n').type("r").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(line(2), "lines");
}

// A text with a line cut at loading is not written over its file without
// a yes: neither by Alt-X nor by the append of Alt-N.
TEST_F(UnsavedTextTest, APartOfAFileIsNotSavedOverItWithoutAYes) {
  loadCutFile();
  const std::string original = readFile("cut.txt");
  keys.alt('n').type("a").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(asked(kNotWhole));
  EXPECT_EQ(readFile("cut.txt"), original);
  EXPECT_EQ(line(3), "last");
  EXPECT_FALSE(p.editor.appendMode);

  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("cut.txt"), original);

  keys.alt('x').enter().type("y").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("cut.txt"), "first\r\n" + std::string(80, 'x') + "\r\nlast\r\n");
}

// Saved under another name, or once saved, there is nothing to ask.
TEST_F(UnsavedTextTest, APartSavedElsewhereIsNotAsked) {
  loadCutFile();
  p.editor.fileName = "C:\\OTHER.TXT";
  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_FALSE(asked("is not the whole file"));
  EXPECT_TRUE(fileExists("other.txt"));
}

}  // namespace
}  // namespace files_tests

namespace files_tests {
namespace {

// Another program changed the file since it was loaded: saving over it
// asks first; after a save of our own there is nothing to ask.
TEST_F(UnsavedTextTest, AFileChangedOnDiskSinceItWasLoadedIsNotSavedOverWithoutAYes) {
  writeFile("shared.txt", "mine\r\n");
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "C:\\SHARED.TXT"); }).has_value());
  writeFile("shared.txt", "theirs, longer\r\n");
  const std::string question = "C:\\SHARED.TXT changed on disk since it was loaded. Save over it? (y/N)";
  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(asked(question));
  EXPECT_EQ(readFile("shared.txt"), "theirs, longer\r\n");

  keys.alt('x').enter().type("y").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("shared.txt"), "mine\r\n");

  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  int times = 0;
  for (const ScreenShot& s : keys.waits()) times += s.row(25).find("changed on disk") != std::string::npos;
  EXPECT_EQ(times, 2);  // the two answers above, not a third time
}

}  // namespace
}  // namespace files_tests
