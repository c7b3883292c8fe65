#include <gtest/gtest.h>

#include <string>

#include "list_fixture.h"
#include "screen/color_scheme.h"

namespace filemanager_tests {
namespace {

// Sorted by name:  1 MANUAL.DOC  2 NEWS.TXT  3 NOT.TXT  4 NOTES.TXT
// 5 NOTHING.DAT  6 OTHER.TXT  7 ZEBRA
class TypedSearch : public ::testing::Test {
 protected:
  TypedSearch() {
    for (const char* n : {"MANUAL.DOC", "NEWS.TXT", "NOT.TXT", "NOTES.TXT", "NOTHING.DAT", "OTHER.TXT", "ZEBRA"})
      f.file(n, "x");
  }
  int cursor() { return f.program().program.editor.cursorLine; }
  std::string typed() { return f.state().typedName.str(); }
  // The attribute of a cell on the cursor's row as the list shows it.
  uint8_t cursorRowAttr(int column) {
    const auto& e = f.program().program.editor;
    return f.program().screen().attr(e.cursorLine - e.topLine + 1, column);
  }
  ListFixture f;
};

TEST_F(TypedSearch, LettersFindTheFirstEntryNotLessThanTheTypedText) {
  f.script().type("n");
  f.openList();
  EXPECT_EQ(cursor(), 2);
  EXPECT_EQ(typed(), "N");
}

TEST_F(TypedSearch, NotThenADotLinesUpWithTheDotOfTheEntry) {
  f.script().type("not");
  f.openList();
  EXPECT_EQ(cursor(), 3);
  EXPECT_EQ(typed(), "NOT");
  // The matching start is highlighted, the rest of the line is reverse.
  const auto& c = screen::colors(f.program().program);
  EXPECT_EQ(cursorRowAttr(1), c.highlightAttr);
  EXPECT_EQ(cursorRowAttr(3), c.highlightAttr);
  EXPECT_EQ(cursorRowAttr(4), c.reverseAttr);
}

TEST_F(TypedSearch, DotPadsTheNamePart) {
  f.script().type("not.");
  f.openList();
  EXPECT_EQ(typed(), "NOT     .");
  EXPECT_EQ(cursor(), 3);
  EXPECT_EQ(f.line(3).substr(0, 12), "NOT     .TXT");
}

TEST_F(TypedSearch, FullNameWithItsDotIsHighlightedWhole) {
  f.script().type("notes.t");
  f.openList();
  EXPECT_EQ(typed(), "NOTES   .T");
  EXPECT_EQ(cursor(), 4);
  const auto& c = screen::colors(f.program().program);
  EXPECT_EQ(cursorRowAttr(10), c.highlightAttr);
  EXPECT_EQ(cursorRowAttr(11), c.reverseAttr);
}

// A letter no entry starts with stops after where it would be; what is
// typed after it is dropped again at the next pass.
TEST_F(TypedSearch, UnmatchedLettersAreDroppedAgain) {
  f.script().type("q");
  f.openList();
  EXPECT_EQ(cursor(), 7);
  EXPECT_EQ(typed(), "Q");
  const auto& c = screen::colors(f.program().program);
  EXPECT_EQ(cursorRowAttr(1), c.reverseAttr);
}

TEST_F(TypedSearch, TypingOnAfterAMismatchKeepsOnlyWhatMatches) {
  f.script().type("nox");
  f.openList();
  EXPECT_EQ(cursor(), 6);  // NOX would stand before OTHER
  EXPECT_EQ(typed(), "N");
}

// The first character that matches nothing stays; later ones go.
TEST_F(TypedSearch, TypingBeyondTheLastEntryStopsOnIt) {
  f.script().type("zzy");
  f.openList();
  EXPECT_EQ(cursor(), 7);
  EXPECT_EQ(typed(), "ZZ");
}

TEST_F(TypedSearch, BackspaceSearchesAgainFromTheTop) {
  f.script().type("noth\b");
  f.openList();
  EXPECT_EQ(typed(), "NOT");
  EXPECT_EQ(cursor(), 3);
}

TEST_F(TypedSearch, ExtendedKeyForgetsTheTypedText) {
  f.script().type("no").key(machine::scan::kDown).type("m");
  f.openList();
  EXPECT_EQ(cursor(), 1);
  EXPECT_EQ(typed(), "M");
}

// Sorted by extension, the typed text is compared from column 10.
TEST_F(TypedSearch, ByExtensionComparesTheExtension) {
  f.script().alt('s').type("2").type("t");
  f.openList();
  EXPECT_EQ(f.state().sortColumn, 10);
  // Lines without an extension (ZEBRA: blanks) come first, then .DAT,
  // .DOC, then the .TXT files.
  EXPECT_EQ(f.line(4).substr(9, 3), "TXT");
  EXPECT_EQ(cursor(), 4);
}

TEST_F(TypedSearch, BackspaceWhileByExtension) {
  f.script().alt('s').type("2").type("tx\b");
  f.openList();
  EXPECT_EQ(typed(), "T");
  EXPECT_EQ(cursor(), 4);
}

TEST_F(TypedSearch, TypingIsIgnoredWhileBySize) {
  f.script().alt('s').type("3").type("n");
  f.openList();
  EXPECT_EQ(f.state().sortColumn, 36);
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(cursor(), 1);
}

TEST_F(TypedSearch, SortQuestionRepeatsUntilAnsweredAndEscapeChangesNothing) {
  f.script().alt('s').type("9").escape();
  f.openList();
  EXPECT_TRUE(f.screenShowed("Sort by  <1> File Name   <2> File Extension   <3> Size :"));
  EXPECT_EQ(f.state().sortColumn, 1);
  EXPECT_EQ(f.line(1).substr(0, 6), "MANUAL");
}

// A search that lands far down moves the window so that the entry stands
// on row 12; at the end of a full list the window stops at the limit line.
TEST(TypedSearchWindow, EntryFarDownComesToTheMiddleOfTheWindow) {
  ListFixture f;
  for (int i = 0; i < 60; ++i) f.file("A" + std::to_string(100 + i));
  f.file("M");
  f.file("Z");
  f.script().type("m");
  f.openList();
  const auto& e = f.program().program.editor;
  EXPECT_EQ(e.cursorLine, 61);
  EXPECT_EQ(e.topLine, 50);
  EXPECT_EQ(e.bottomLine, 73);
  EXPECT_EQ(f.program().screen().cells(12, 1, 2), "M ");
}

TEST(TypedSearchWindow, NearTheEndOfAFullListTheWindowEndsAtTheMarkerLine) {
  ListFixture f;
  for (int i = 0; i < 498; ++i) f.file("A" + std::to_string(1000 + i));
  f.file("Y");
  f.file("Z");
  f.script().type("z");
  f.openList();
  const auto& e = f.program().program.editor;
  EXPECT_EQ(e.cursorLine, 500);
  EXPECT_EQ(e.bottomLine, 501);
  EXPECT_EQ(e.topLine, 478);
}

}  // namespace
}  // namespace filemanager_tests
