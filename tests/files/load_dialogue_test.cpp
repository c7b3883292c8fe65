#include <string>
#include <vector>

#include "core/load_state.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

// Alt-N through the file manager: typing the start of a name finds the
// entry, Enter loads it.
class LoadDialogueTest : public FilesTest {};

TEST_F(LoadDialogueTest, AppendingThroughAltNKeepsTheNameOfTheText) {
  std::vector<std::string> text;
  for (int i = 1; i <= 100; ++i) text.push_back("text " + std::to_string(i));
  setText(text);
  p.editor.fileName = "C:\\MAIN.TXT";
  p.editor.fileChanged = true;
  writeFile("more.txt", numberedLines(1, 30, "more "));
  keys.alt('n').type("a").type("MORE").enter();
  EXPECT_FALSE(runMainLoop().has_value());
  // The text was saved before the list opened, and read back from there.
  EXPECT_EQ(splitLines(readFile("main.txt")).size(), 100u);
  EXPECT_EQ(p.text.lineCount, 130);
  EXPECT_EQ(line(100), "text 100");
  EXPECT_EQ(line(101), "more 1");
  EXPECT_EQ(p.editor.cursorLine, 101);
  EXPECT_EQ(p.editor.topLine, 91);
  EXPECT_EQ(p.editor.fileName.view(), "C:\\MAIN.TXT");
  EXPECT_FALSE(p.editor.appendMode);
  ScreenShot s = screen();
  EXPECT_EQ(s.row(1), "text 91");
  EXPECT_EQ(s.row(11), "more 1");
  EXPECT_EQ(s.cells(25, 48, 74), "C:\\MAIN.TXT" + std::string(16, ' '));
}

TEST_F(LoadDialogueTest, ChoiceThreeEndsEmptyAndUnnamedWithTheListShownAgain) {
  writeFile("long.txt", "ok\r\n" + std::string(100, 'x') + "\r\nmore\r\n");
  ScreenShot s;
  std::string nameInTheList = "unset";
  keys.alt('n').type("LONG").enter().type("3").then([&] {
    s = screen();
    nameInTheList = p.editor.fileName.str();
  });
  keys.escape();  // in the list: nothing loaded
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(s.row(1).substr(0, 12), "LONG    .TXT");
  EXPECT_EQ(s.cells(25, 1, 6), "Alt-C:");
  EXPECT_EQ(nameInTheList, "");
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(line(1), "");
  EXPECT_EQ(p.editor.fileName.view(), "");
  EXPECT_EQ(screen().cells(25, 48, 56), "<NO NAME>");
}

TEST_F(LoadDialogueTest, TheLoadedNameStandsInTheStatusLine) {
  writeFile("notes.txt", "hello\r\n");
  keys.alt('n').type("NOTES").enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(screen().row(1), "hello");
  EXPECT_EQ(screen().cells(25, 48, 74), "C:\\NOTES.TXT" + std::string(15, ' '));
}

}  // namespace
}  // namespace files_tests
