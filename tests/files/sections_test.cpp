#include <string>
#include <vector>

#include "core/load_state.h"
#include "tools/files/file_load.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

class SectionsTest : public FilesTest {
 protected:
  // Loads C:\BIG.TXT, answering the section file question with `out`.
  void loadBig(const std::string& text, const std::string& out = "C:\\OUT.TXT") {
    writeFile("big.txt", text);
    keys.type(out).enter();
    EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  }
  core::LoadState& state() { return core::loadState(p); }
  // Alt-<key> on a disk that fills after 1000 more bytes; the report's key
  // (the quit dialogue then saves the section again, with room) and N at
  // "Exit?".  What the section file held while the report showed.
  std::string diskFullAt(char key) {
    f->pc.dos.fileSystem().driveSetting(2)->fullAfterBytes = 1000;
    std::string duringTheReport;
    keys.alt(key).then([&] {
      duringTheReport = readFile("out.txt");
      f->pc.dos.fileSystem().driveSetting(2)->fullAfterBytes.reset();
    });
    keys.type("x").type("n");
    EXPECT_FALSE(runMainLoop().has_value());
    EXPECT_TRUE(shownAt(25, 25, "Disk full"));
    return duringTheReport;
  }
};

TEST_F(SectionsTest, A501LineFileIsEditedInTwoSectionsAndSavedWhole) {
  const std::string source = numberedLines(1, 501);
  loadBig(source);
  EXPECT_EQ(p.text.lineCount, 450);
  EXPECT_EQ(line(450), "line 450");
  EXPECT_EQ(line(451), "");
  EXPECT_EQ(state().sectionLinesRead, 450);
  EXPECT_FALSE(state().lastSectionLoaded);
  EXPECT_EQ(state().sectionOutputName.view(), "C:\\OUT.TXT");
  EXPECT_EQ(p.editor.fileName.view(), "C:\\BIG.TXT");
  EXPECT_EQ(readFile("out.txt"), "");  // created empty

  keys.alt('g');
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(p.text.lineCount, 51);
  EXPECT_EQ(line(1), "line 451");
  EXPECT_EQ(line(51), "line 501");
  EXPECT_TRUE(state().lastSectionLoaded);
  EXPECT_EQ(readFile("out.txt"), numberedLines(1, 450));

  keys.alt('g');  // nothing more to get
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(screen().row(25), std::string(29, ' ') + "* * * END OF FILE * * *");

  keys.key(scan::kEnter).alt('x').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("out.txt"), source);
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_FALSE(state().sectioned());
  EXPECT_EQ(state().sectionOutputName.view(), "");
  EXPECT_EQ(p.editor.fileName.view(), "");
  EXPECT_EQ(p.text.lineCount, 1);
}

TEST_F(SectionsTest, SavingAnEarlierSectionCopiesTheRestOfTheSource) {
  const std::string source = numberedLines(1, 1000);
  loadBig(source);
  keys.alt('g');
  EXPECT_FALSE(runMainLoop().has_value());
  // Section 2 covers source lines 451 to 900.
  EXPECT_EQ(line(1), "line 451");
  EXPECT_EQ(p.text.lineCount, 450);
  EXPECT_EQ(line(450), "line 900");
  p.text.setLine(1, "changed 451");
  keys.alt('x').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  std::string expected = numberedLines(1, 450) + "changed 451\r\n" + numberedLines(452, 1000);
  EXPECT_EQ(readFile("out.txt"), expected);
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_EQ(p.editor.fileName.view(), "");
  // Newly typed text then asks for a name instead of going to the section file.
  keys.type("new").alt('x');
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(screen().row(25).substr(0, 50), std::string(25, ' ') + "File name to use:");
}

TEST_F(SectionsTest, ADiskFullWhileAddingASectionLeavesTheSectionFileAsItWas) {
  const std::string source = numberedLines(1, 1000);
  loadBig(source);
  keys.alt('g');
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_EQ(readFile("out.txt"), numberedLines(1, 450));
  EXPECT_EQ(diskFullAt('x'), numberedLines(1, 450));
  EXPECT_EQ(readFile("out.txt"), source);  // every line once
  EXPECT_FALSE(state().sectioned());
}

// Alt-G adds the section at the section file's end in place; a disk that
// fills midway cuts the addition off again before the report shows, so
// the save the quit dialogue makes next adds every line once.
TEST_F(SectionsTest, ADiskFullAtAltGCutsThePartOfTheSectionAddedOff) {
  const std::string source = numberedLines(1, 1400);
  loadBig(source);
  keys.alt('g');
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_EQ(readFile("out.txt"), numberedLines(1, 450));
  EXPECT_EQ(diskFullAt('g'), numberedLines(1, 450));
  EXPECT_EQ(readFile("out.txt"), source);
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_FALSE(state().sectioned());
}

TEST_F(SectionsTest, EscapeAtTheSectionFileQuestionKeepsTheFirst500LinesUnnamed) {
  writeFile("big.txt", numberedLines(1, 600));
  keys.escape();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(p.text.lineCount, 500);
  EXPECT_EQ(line(500), "line 500");
  EXPECT_FALSE(state().sectioned());
  EXPECT_EQ(p.editor.fileName.view(), "");
}

TEST_F(SectionsTest, AnEmptyNameAtTheSectionFileQuestionAsksAgain) {
  writeFile("big.txt", numberedLines(1, 600));
  keys.enter().type("C:\\OUT.TXT").enter();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(state().sectionOutputName.view(), "C:\\OUT.TXT");
  EXPECT_TRUE(fileExists("out.txt"));
}

TEST_F(SectionsTest, ASectionFileThatCannotBeMadeIsReportedAndAskedAgain) {
  writeFile("big.txt", numberedLines(1, 600));
  keys.type("C:\\NODIR\\OUT.TXT").enter().type("x").type("C:\\OUT.TXT").enter();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(state().sectionOutputName.view(), "C:\\OUT.TXT");
  EXPECT_EQ(p.text.lineCount, 450);
  EXPECT_EQ(p.editor.fileName.view(), "C:\\BIG.TXT");
}

// A load by name leaves section mode even when its file does not open: the
// empty text then belongs to the new name, not to the section file.
TEST_F(SectionsTest, AFailedLoadByNameLeavesSectionMode) {
  loadBig(numberedLines(1, 600));
  ASSERT_TRUE(state().sectioned());
  keys.type("x");
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\NOPE.TXT"); }).has_value());
  EXPECT_FALSE(state().sectioned());
  EXPECT_EQ(state().sectionOutputName.view(), "");
  EXPECT_EQ(p.editor.fileName.view(), "C:\\NOPE.TXT");
  keys.type("new").alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("nope.txt"), "new\r\n");
  EXPECT_EQ(readFile("out.txt"), "");
}

TEST_F(SectionsTest, AltGOnAnOrdinaryFileDoesNothing) {
  writeFile("small.txt", numberedLines(1, 3));
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\SMALL.TXT"); }).has_value());
  keys.alt('g');
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(p.text.lineCount, 3);
  EXPECT_EQ(line(1), "line 1");
}

// Wrapped halves are buffer lines but not source lines: the sections must
// still meet without a gap or an overlap.
TEST_F(SectionsTest, WrappedLinesDoNotShiftTheSections) {
  std::string source;
  std::vector<std::string> expected;
  for (int i = 1; i <= 700; ++i) {
    std::string l = "line " + std::to_string(i);
    if (i % 100 == 50 || i == 446) l += std::string(100 - l.size(), '-');  // wraps in two
    source += l + "\r\n";
    if (l.size() > 80) {
      expected.push_back(l.substr(0, 80));
      expected.push_back(l.substr(80));
    } else {
      expected.push_back(l);
    }
  }
  writeFile("big.txt", source);
  keys.type("2n").type("C:\\OUT.TXT").enter();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  // Source line 446 stands on buffer lines 450 and 451 (4 lines above it
  // wrapped): both halves stay in the first section.
  EXPECT_EQ(p.text.lineCount, 451);
  EXPECT_EQ(state().sectionLinesRead, 446);
  keys.alt('g').alt('x').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  std::string written;
  for (const std::string& l : expected) written += l + "\r\n";
  EXPECT_EQ(readFile("out.txt"), written);
}

// Alt-G goes straight to where the next section starts: whatever ends the
// lines (CR LF, LF alone, CR alone), 0s dropped inside them, keystroke
// lines with an Enter inside and wrapped lines, every section starts on
// the line after the last one, and the sections put together are the file.
TEST_F(SectionsTest, EverySectionStartsRightAfterTheLastWhateverEndsTheLines) {
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string source;
  std::vector<std::string> expected;
  for (int i = 1; i <= 1600; ++i) {
    std::string l = "line " + std::to_string(i);
    std::string kept = l;
    if (i % 7 == 0) {
      l += std::string(1, '\0') + "x";
      kept += "x";
    }
    if (i % 50 == 0) {
      l = kept = "stuff:" + std::to_string(i) + "\r" + "enter";
    } else if (i % 100 == 49) {
      l += std::string(100, '-');
      kept += std::string(100, '-');
    }
    // A keystroke line ends at CR LF or LF alone: a CR is an Enter in it.
    source += l + (i % 50 == 0 ? ends[i % 2] : ends[i % 3]);
    expected.push_back(kept.substr(0, 80));
    if (kept.size() > 80) expected.push_back(kept.substr(80));
  }
  writeFile("big.txt", source);
  keys.type("2n").type("C:\\OUT.TXT").enter();
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  std::vector<std::string> held;
  for (int sections = 1;; ++sections) {
    ASSERT_LT(sections, 10);
    for (int i = 1; i <= p.text.lineCount; ++i) held.push_back(line(i));
    if (state().lastSectionLoaded) break;
    keys.alt('g');
    ASSERT_FALSE(runMainLoop().has_value());
  }
  EXPECT_EQ(held, expected);
}

}  // namespace
}  // namespace files_tests

namespace files_tests {
namespace {

// The source is never the section file, by whatever name it is given; the
// question comes again.  Escape then keeps the source whole.
TEST_F(SectionsTest, TheSourceIsRefusedAsTheSectionFileByAnyName) {
  const std::string source = numberedLines(1, 600);
  writeFile("big.txt", source);
  std::filesystem::create_symlink(drive.path() / "big.txt", drive.path() / "link.txt");
  for (const char* name : {"C:\\BIG.TXT", "big.txt", "C:\\.\\BIG.TXT", "LINK.TXT"}) keys.type(name).enter();
  keys.escape();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_EQ(screen().text().find("That is the file being loaded") != std::string::npos, true);
  EXPECT_FALSE(state().sectioned());
}

// Another existing file is replaced only after a yes.
TEST_F(SectionsTest, AnExistingSectionFileIsReplacedOnlyAfterAYes) {
  writeFile("keep.txt", "precious\r\n");
  writeFile("big.txt", numberedLines(1, 600));
  keys.type("KEEP.TXT").enter().type("n").type("KEEP.TXT").enter().type("y");
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(state().sectionOutputName.view(), "KEEP.TXT");
  EXPECT_EQ(readFile("keep.txt"), "");

  writeFile("keep2.txt", "precious\r\n");
  keys.type("KEEP2.TXT").enter().type("n").escape();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_EQ(readFile("keep2.txt"), "precious\r\n");
}

}  // namespace
}  // namespace files_tests

namespace files_tests {
namespace {

// After an error at the section-file question the question comes again on
// the console, not over the status row.
TEST_F(SectionsTest, AfterAnErrorTheQuestionComesAgainOnTheConsole) {
  writeFile("big.txt", numberedLines(1, 600));
  keys.type("A*B.TXT").enter().enter().type("C:\\OUT.TXT").enter();
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\BIG.TXT"); }).has_value());
  EXPECT_TRUE(shownAt(25, 25, "Bad file name"));
  int asked = 0;
  for (const ScreenShot& s : keys.waits()) {
    EXPECT_EQ(s.row(25).find("enter drive and filename"), std::string::npos) << s.text();
    for (int r = 1; r <= 24; ++r) asked += s.row(r).find("enter drive and filename") != std::string::npos;
  }
  EXPECT_GT(asked, 0);
  EXPECT_EQ(state().sectionOutputName.view(), "C:\\OUT.TXT");
}

}  // namespace
}  // namespace files_tests

namespace files_tests {
namespace {

class LongSectionsTest : public SectionsTest {
 protected:
  // Alt-G until the section starting at source line `first` is in memory.
  void walkTo(int first) {
    while (line(1) != "line " + std::to_string(first) && !state().lastSectionLoaded) {
      const std::string before = line(1);
      keys.alt('g');
      ASSERT_FALSE(runMainLoop().has_value());
      ASSERT_NE(line(1), before) << "Alt-G did not move on";
    }
  }
};

// Counts past 32,767 source lines: every section follows the last one to
// the end of a file of more than 100,000 lines, and the save writes the
// whole file to the section file, never to the source.
TEST_F(LongSectionsTest, AFileOfMoreThan100000LinesIsWalkedToItsEnd) {
  const int total = 100'001;
  const std::string source = numberedLines(1, total);
  loadBig(source);
  for (int section = 2; !state().lastSectionLoaded; ++section) {
    keys.alt('g');
    ASSERT_FALSE(runMainLoop().has_value());
    ASSERT_EQ(line(1), "line " + std::to_string(450 * (section - 1) + 1)) << "section " << section;
  }
  EXPECT_EQ(line(p.text.lineCount), "line " + std::to_string(total));
  keys.alt('x').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_EQ(readFile("out.txt"), source);
  EXPECT_FALSE(state().sectioned());
}

// A save in the middle of a long file, past line 32,767, copies the rest
// behind the section; a block saved under the source's name is refused.
TEST_F(LongSectionsTest, PastLine32767TheSourceIsStillNeverWritten) {
  const int total = 40'000;
  const std::string source = numberedLines(1, total);
  loadBig(source);
  walkTo(450 * 80 + 1);
  ASSERT_EQ(line(1), "line 36001");
  ASSERT_GT(state().sectionLinesRead, 32'767);
  p.text.setLine(1, "changed");

  p.editor.blockStartLine = 1;
  p.editor.blockEndLine = 2;
  p.editor.blockLeftColumn = 1;
  p.editor.blockRightColumn = 80;
  keys.alt('x').type("b").type("C:\\BIG.TXT").enter().type("y").type("x");
  EXPECT_FALSE(runMainLoop().has_value());
  bool refused = false;
  for (const ScreenShot& s : keys.waits())
    refused = refused || s.row(25).find("That is the file being edited in sections") != std::string::npos;
  EXPECT_TRUE(refused);
  EXPECT_EQ(readFile("big.txt"), source);

  p.editor.blockStartLine = p.editor.blockEndLine = 0;
  keys.alt('x').type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("big.txt"), source);
  EXPECT_EQ(readFile("out.txt"), numberedLines(1, 36'000) + "changed\r\n" + numberedLines(36'002, total));
}

}  // namespace
}  // namespace files_tests
