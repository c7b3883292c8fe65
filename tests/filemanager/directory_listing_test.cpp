#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "list_fixture.h"

namespace filemanager_tests {
namespace {

namespace fs = std::filesystem;

std::string cols(const std::string& line, int c1, int c2) { return line.substr(size_t(c1 - 1), size_t(c2 - c1 + 1)); }

void setModified(const fs::path& p, int year, int month, int day, int h, int m, int s) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  fs::last_write_time(p, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(t)));
}

TEST(DirectoryListing, DirectoriesFirstThenFilesByName) {
  ListFixture f;
  f.file("B.TXT", "bbb");
  f.file("A", "a");
  f.directory("SUB");
  f.openList();
  EXPECT_EQ(f.state().currentDirectory.str(), "C:\\");
  EXPECT_EQ(f.nameColumns(), (std::vector<std::string>{"\x10SUB        ", "A           ", "B       .TXT"}));
  EXPECT_EQ(cols(f.line(1), 48, 52), "<DIR>");
  EXPECT_EQ(cols(f.line(1), 36, 45), "         0");
  EXPECT_EQ(cols(f.line(3), 36, 45), "         3");
  // The kept list is ordinary text: every line knows its length.
  EXPECT_EQ(f.program().program.text.usedLength[1], 52);
  // On screen: the list in the window, the cursor line in reverse, the help
  // line on row 25.
  testing_support::ScreenShot s = f.program().screen();
  EXPECT_EQ(s.cells(1, 1, 4), "\x10SUB");
  EXPECT_EQ(s.row(3).substr(0, 12), "B       .TXT");
  EXPECT_EQ(s.cells(25, 1, 74), "Alt-C: Change drive\\dir.  Alt-D: Delete.  Alt-M: Move.  Alt-R: Rename.    ");
  EXPECT_EQ(s.attr(1, 10), 0x70);
  EXPECT_EQ(s.attr(2, 1), 0x07);
  EXPECT_FALSE(s.cursor.visible);
}

TEST(DirectoryListing, ReadOnlyArchiveAndHiddenDirectory) {
  ListFixture f;
  f.file("LOCKED.TXT", "x");
  fs::permissions(f.host("LOCKED.TXT"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  f.directory(".secret");
  f.openList();
  ASSERT_EQ(f.program().program.text.lineCount, 2);
  // The hidden directory: H over the start of "<DIR>".
  EXPECT_EQ(f.line(1)[0], '\x10');
  EXPECT_EQ(cols(f.line(1), 48, 52), "HDIR>");
  EXPECT_EQ(cols(f.line(2), 1, 12), "LOCKED  .TXT");
  EXPECT_EQ(cols(f.line(2), 48, 50), "RA ");
}

TEST(DirectoryListing, DateAndTimeOfLastChange) {
  ListFixture f;
  f.file("OLD.TXT", "x");
  setModified(f.host("OLD.TXT"), 2004, 3, 15, 14, 7, 32);
  f.openList();
  EXPECT_EQ(cols(f.line(1), 16, 23), "03/15/04");
  EXPECT_EQ(cols(f.line(1), 27, 34), "14:07:32");
}

TEST(DirectoryListing, FiveHundredEntriesAllListed) {
  ListFixture f;
  for (int i = 0; i < 500; ++i) f.file("F" + std::to_string(1000 + i) + ".TXT");
  f.openList();
  EXPECT_EQ(f.program().program.text.lineCount, 500);
  EXPECT_EQ(cols(f.line(500), 1, 12), "F1499   .TXT");
}

TEST(DirectoryListing, FiveHundredAndOneEntriesEndInTheLimitLine) {
  ListFixture f;
  for (int i = 0; i < 501; ++i) f.file("F" + std::to_string(1000 + i) + ".TXT");
  f.openList();
  EXPECT_EQ(f.program().program.text.lineCount, 500);
  EXPECT_EQ(cols(f.line(499), 1, 12), "F1498   .TXT");
  // 81 characters: the line's 80 columns lose the final dot.
  EXPECT_EQ(f.line(500), std::string(40, '~') + "Directory exceeds maximum of 500 entries");
}

TEST(DirectoryListing, LimitLineStaysLastInEverySortOrder) {
  ListFixture f;
  for (int i = 0; i < 501; ++i) f.file("F" + std::to_string(1000 + i) + (i % 2 ? ".TXT" : ".ZZZ"), std::string(i % 7, 'x'));
  for (char order : {'2', '3', '1'}) f.script().alt('s').type(std::string(1, order));
  f.openList();
  EXPECT_EQ(f.line(500).substr(0, 40), std::string(40, '~'));
  EXPECT_EQ(f.state().sortColumn, 1);
}

TEST(DirectoryListing, EmptyDirectoryStillTakesEnter) {
  ListFixture f;
  f.script().enter();
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, filemanager::ListEnd::Chosen);
  EXPECT_EQ(result->path, "C:\\");
}

TEST(DirectoryListing, StartsInTheSystemsCurrentDirectory) {
  ListFixture f;
  f.file("WORK/NOTES.TXT");
  f.startIn("WORK");
  f.script().enter();
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->path, "C:\\WORK\\NOTES.TXT");
}

TEST(DirectoryListing, EscapeEmptiesTheBufferAndClearsTheScreen) {
  ListFixture f;
  f.file("A.TXT");
  f.script().escape();
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, filemanager::ListEnd::Escaped);
  EXPECT_EQ(f.program().program.text.lineCount, 1);
  EXPECT_EQ(f.program().program.text.usedLength[1], 0);
  EXPECT_EQ(f.program().screen().row(1), "");
}

TEST(DirectoryListing, AltEKeepsTheListAsText) {
  ListFixture f;
  f.file("A.TXT");
  f.file("B.TXT");
  f.script().alt('e');
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, filemanager::ListEnd::KeptListing);
  EXPECT_EQ(f.program().program.text.lineCount, 2);
  EXPECT_EQ(cols(f.line(2), 1, 12), "B       .TXT");
}

// Enter on a directory does not end the list; Down and Enter on a file does.
TEST(DirectoryListing, EnterOnADirectoryIsIgnored) {
  ListFixture f;
  f.directory("SUB");
  f.file("A.TXT");
  f.script().enter().key(machine::scan::kDown).enter();
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->path, "C:\\A.TXT");
}

TEST(DirectoryListing, AltFiveTakesTheEntryAsEnterDoes) {
  ListFixture f;
  f.file("GAME.EXE");
  f.file("README.TXT");
  f.script().key(machine::scan::kDown).alt('5');
  auto result = f.openList();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, filemanager::ListEnd::Chosen);
  EXPECT_EQ(result->path, "C:\\README.TXT");
}

TEST(DirectoryListing, DriveThatIsNotReadyListsNothing) {
  ListFixture f;
  f.file("A.TXT");
  f.settings.dos.drives.front().notReady = true;
  f.openList();
  EXPECT_EQ(f.program().program.text.lineCount, 0);
  EXPECT_FALSE(f.screenShowed("Abort"));
  EXPECT_TRUE(f.screenShowed("Alt-C: Change drive"));
}

}  // namespace
}  // namespace filemanager_tests
