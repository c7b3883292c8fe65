#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/errors/error_report.h"
#include "tools/files/data_file.h"
#include "tools/files/viewers.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

class ViewersTest : public FilesTest {
 protected:
  // The viewers look in the current directory (as with /D= naming it).
  ViewersTest() {
    files::DataDirectory& d = files::dataDirectoryRecord(p);
    d.chosen = true;
    d.dir = "";
  }
  const std::string enterPath = "Enter drive\\path for VELDRIX.HLP ";
  // inputLine starts its prompt at column 35 - length / 2.
  int promptColumn(const std::string& prompt) const { return 35 - int(prompt.size()) / 2; }
};

TEST_F(ViewersTest, AHelpFileOf30LinesShowsItsFirst24) {
  writeFile("VELDRIX.HLP", numberedLines(1, 30, "help line "));
  setText({"my text"});
  ScreenShot s;
  keys.alt('h').then([&] { s = screen(); }).key(scan::kSpace);
  EXPECT_FALSE(runMainLoop().has_value());
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.row(r), "help line " + std::to_string(r));
  EXPECT_EQ(s.row(25), "");
  EXPECT_EQ(screen().row(1), "my text");
  EXPECT_EQ(screen().row(25).substr(0, 4), "EOF:");
  EXPECT_EQ(line(1), "my text");  // the key was used up
}

TEST_F(ViewersTest, AShortFileLeavesTheOtherRowsBlank) {
  writeFile("VELDRIX.ASC", "first\r\nsecond\r\n");
  setText({"my text"});
  keys.alt('y');
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(screen().row(2), "second");
  EXPECT_EQ(screen().row(3), "");
}

TEST_F(ViewersTest, AMissingFileIsAskedForAndFoundInTheGivenDirectory) {
  std::filesystem::create_directory(drive.path() / "TOOLS");
  writeFile("TOOLS/VELDRIX.HLP", "found it\r\n");
  keys.alt('h').type("C:\\TOOLS").enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, promptColumn(enterPath), enterPath));
  EXPECT_EQ(screen().row(1), "found it");
  // Looking did not leave a file behind.
  EXPECT_FALSE(fileExists("VELDRIX.HLP"));
  EXPECT_FALSE(fileExists("veldrix.hlp"));
}

TEST_F(ViewersTest, AWrongAnswerAsksAgainWithTheNewDirectory) {
  std::filesystem::create_directory(drive.path() / "EMPTY");
  writeFile("VELDRIX.HLP", "");  // an empty file counts as missing
  keys.alt('h').type("C:\\EMPTY\\").enter().escape();
  EXPECT_FALSE(runMainLoop().has_value());
  const std::string again = "Enter drive\\path for C:\\EMPTY\\VELDRIX.HLP ";
  EXPECT_TRUE(shownAt(25, promptColumn(enterPath), enterPath));
  EXPECT_TRUE(shownAt(25, promptColumn(again), again));
  EXPECT_EQ(screen().row(25).substr(0, 4), "EOF:");  // cancelled: the editor as before
  EXPECT_FALSE(fileExists("EMPTY/VELDRIX.HLP"));
  EXPECT_FALSE(fileExists("EMPTY/veldrix.hlp"));
}

TEST_F(ViewersTest, APathThatDoesNotExistIsReportedAndEndsTheSearch) {
  setText({"my text"});
  keys.alt('h').type("C:\\NOWHERE").enter().type("x");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, 25, "Path not found: C:\\NOWHERE\\VELDRIX.HLP"));
  EXPECT_EQ(screen().row(1), "my text");
  EXPECT_EQ(screen().row(25).substr(0, 4), "EOF:");
  EXPECT_FALSE(errors::errorReportState(p).errorPending);
}

TEST_F(ViewersTest, ANameWithAPathIsTriedAsItStands) {
  std::filesystem::create_directory(drive.path() / "D");
  writeFile("D/X.DAT", "x\r\n");
  std::string dir = "C:\\ELSEWHERE\\";
  files::LookupOutcome outcome{};
  EXPECT_FALSE(call([&] { outcome = files::LocateDataFile(p, "C:\\D\\X.DAT", dir); }).has_value());
  EXPECT_EQ(outcome, files::LookupOutcome::Found);
  EXPECT_EQ(dir, "");
}

// Without /D= the viewers look in the current directory and, before they
// ask, beside the program (where its data files are installed); the
// current directory wins when both hold the file.
TEST_F(FilesTest, WithoutADataDirectoryTheProgramsOwnDirectoryIsTriedBeforeAsking) {
  // The program runs as C:\VELDRIX.EXE; the current directory is another.
  std::filesystem::create_directory(drive.path() / "SUB");
  ASSERT_EQ(p.platform.files.changeDirectory("C:\\SUB"), 0);
  writeFile("VELDRIX.HLP", "from the program's directory\r\n");
  EXPECT_EQ(files::dataDirectory(p), "");
  ScreenShot beside;
  keys.alt('h').then([&] { beside = screen(); }).enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(beside.row(1), "from the program's directory");

  writeFile("SUB/VELDRIX.HLP", "from the current directory\r\n");
  ScreenShot current;
  keys.alt('h').then([&] { current = screen(); }).enter();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(current.row(1), "from the current directory");
}

// The files shipped in data/: one screen each, CR LF lines.
std::string shipped(const std::string& name) {
  const char* source = std::getenv("VELDRIX_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/data/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedDataFiles, AreOneScreenOfCrLfLines) {
  for (const char* name : {"VELDRIX.HLP", "VELDRIX.ASC"}) {
    std::string text = shipped(name);
    ASSERT_FALSE(text.empty()) << name;
    std::vector<std::string> lines = splitLines(text);
    EXPECT_EQ(lines.size(), 24u) << name;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 80u) << name;
      EXPECT_EQ(l.find_first_of(std::string("\r\n\x1A\0", 4)), std::string::npos) << name;
    }
  }
}

TEST(ShippedDataFiles, TheChartShowsEveryCode) {
  std::vector<std::string> rows = splitLines(shipped("VELDRIX.ASC"));
  ASSERT_EQ(rows.size(), 24u);
  std::set<int> codes;
  // 11 columns of 7 characters: the code right-aligned in 3, a blank, the
  // character (or the name of one that would end a line or the file).
  for (int code = 0; code < 256; ++code) {
    const std::string& row = rows[size_t(code % 24)];
    std::string cell = row.substr(size_t(code / 24) * 7, 7);
    cell.resize(7, ' ');
    EXPECT_EQ(std::stoi(cell.substr(0, 3)), code);
    std::string shown = cell.substr(4);
    if (code == 0) EXPECT_EQ(shown, "NUL");
    else if (code == 10) EXPECT_EQ(shown, "LF ");
    else if (code == 13) EXPECT_EQ(shown, "CR ");
    else if (code == 26) EXPECT_EQ(shown, "EOF");
    else EXPECT_EQ(uint8_t(shown[0]), code) << code;
  }
}

}  // namespace
}  // namespace files_tests
