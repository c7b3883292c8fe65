#include <gtest/gtest.h>

#include <string>

#include "list_fixture.h"

namespace filemanager_tests {
namespace {

// Alt-N in the editor opens the list of the current directory; Enter on
// an entry loads it, Escape leaves an empty unnamed text.
TEST(FileLoadFromList, AltNListsAndEnterLoadsTheEntry) {
  ListFixture f;
  f.file("A.TXT", "first\r\nsecond\r\n");
  f.file("B.TXT", "bee\r\n");
  f.script().alt('n').then([&] {
    // The listing is on screen, with the help line.
    testing_support::ScreenShot s = f.program().screen();
    EXPECT_EQ(s.row(1).substr(0, 12), "A       .TXT");
    EXPECT_EQ(s.cells(25, 1, 6), "Alt-C:");
  }, 50);
  f.script().key(machine::scan::kDown).enter();
  f.program().run();
  const core::Program& p = f.program().program;
  EXPECT_EQ(p.editor.fileName.str(), "C:\\B.TXT");
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(std::string(p.text.line(1).substr(0, 3)), "bee");
  EXPECT_EQ(f.program().screen().row(1), "bee");
}

TEST(FileLoadFromList, AltEKeepsTheListingAsText) {
  ListFixture f;
  f.file("A.TXT", "a");
  f.script().alt('n').alt('e');
  f.program().run();
  const core::Program& p = f.program().program;
  EXPECT_EQ(p.text.lineCount, 1);
  EXPECT_EQ(std::string(p.text.line(1).substr(0, 12)), "A       .TXT");
  EXPECT_EQ(p.editor.fileName.str(), "");
}

}  // namespace
}  // namespace filemanager_tests
