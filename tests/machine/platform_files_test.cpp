#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "machine/dos_bench.h"
#include "platform/files.h"

namespace {

using dos_tests::DosBench;
using dos_tests::TempDir;
using machine::Registers;
using platform::Files;

std::vector<std::string> allLines(Files& f, const std::string& path, uint16_t* error = nullptr) {
  uint16_t h = 0;
  std::vector<std::string> lines;
  uint16_t e = f.openForReading(path, h);
  if (error) *error = e;
  if (e) return lines;
  std::string line;
  bool end = false;
  while (f.readLine(h, line, end) == 0 && !end) lines.push_back(line);
  f.close(h);
  return lines;
}

// Files over a bench, with or without a work area of its own.
struct FilesBench {
  explicit FilesBench(bool workArea) : files(b.pc.machine) {
    if (workArea) files.setWorkArea(machine::FarPtr{0, DosBench::kScratch});
  }
  DosBench b;
  Files files;
};

class FilesBoth : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(WorkAreaOrPsp, FilesBoth, ::testing::Bool());

TEST_P(FilesBoth, CreateWriteAppendAndReadLinesRoundTrip) {
  FilesBench t(GetParam());
  Files& f = t.files;
  uint16_t h = 0;
  ASSERT_EQ(f.create("C:\\NOTES.TXT", h), 0);
  std::string longLine(300, 'x');
  EXPECT_EQ(f.writeLine(h, "first"), 0);
  EXPECT_EQ(f.writeLine(h, ""), 0);
  EXPECT_EQ(f.writeLine(h, longLine), 0);
  EXPECT_EQ(f.close(h), 0);
  ASSERT_EQ(f.openForAppending("NOTES.TXT", h), 0);
  EXPECT_EQ(f.writeLine(h, "appended"), 0);
  f.close(h);
  EXPECT_EQ(t.b.dir.read("notes.txt"), "first\r\n\r\n" + longLine + "\r\nappended\r\n");
  EXPECT_EQ(allLines(f, "notes.txt"), (std::vector<std::string>{"first", "", longLine, "appended"}));
  // Appending to a file that is not there makes it.
  ASSERT_EQ(f.openForAppending("NEW.TXT", h), 0);
  f.writeLine(h, "one");
  f.close(h);
  EXPECT_EQ(t.b.dir.read("new.txt"), "one\r\n");
}

TEST_P(FilesBoth, LineEndsAreCrLfOrCrWhereverTheyFall) {
  FilesBench t(GetParam());
  // A CR as the last byte of one read and its LF as the first of the next.
  for (size_t at : {126u, 127u, 128u, 639u, 640u}) {
    std::string first(at, 'a');
    t.b.dir.write("t.txt", first + "\r\nsecond\rthird\n still third\r\n\r\nlast");
    EXPECT_EQ(allLines(t.files, "T.TXT"),
              (std::vector<std::string>{first, "second", "third\n still third", "", "last"}))
        << at;
  }
  t.b.dir.write("cr.txt", "ends with cr\r");
  EXPECT_EQ(allLines(t.files, "CR.TXT"), (std::vector<std::string>{"ends with cr"}));
  t.b.dir.write("empty.txt", "");
  EXPECT_TRUE(allLines(t.files, "EMPTY.TXT").empty());
}

TEST_P(FilesBoth, FailuresComeWithTheirDosCodes) {
  FilesBench t(GetParam());
  Files& f = t.files;
  t.b.dir.write("ro.txt", "x");
  chmod((t.b.dir / "ro.txt").c_str(), 0444);
  std::filesystem::create_directory(t.b.dir / "sub");
  uint16_t h = 0;
  EXPECT_EQ(f.openForReading("MISSING.TXT", h), 2);
  EXPECT_EQ(f.openForReading("NODIR\\X.TXT", h), 3);
  EXPECT_EQ(f.remove("RO.TXT"), 5);
  EXPECT_EQ(f.openForAppending("RO.TXT", h), 5);
  EXPECT_EQ(f.changeDirectory("NOWHERE"), 3);
  EXPECT_EQ(f.rename("MISSING.TXT", "B.TXT"), 2);
  EXPECT_EQ(f.selectDrive(20), 15);
  uint32_t n = 0;
  EXPECT_EQ(f.length("SUB", n), 2);  // a directory is no file
  EXPECT_EQ(f.length("*.TXT", n), 2);
  EXPECT_FALSE(f.exists("MISSING.TXT"));
  platform::FoundEntry e;
  EXPECT_EQ(f.findFirst("C:\\NODIR\\*.*", 0x37, e), 3);
  ASSERT_EQ(f.findFirst("C:\\*.TXT", 0x37, e), 0);
  EXPECT_EQ(e.name, "RO.TXT");
  EXPECT_EQ(f.findNext(e), 18);
}

TEST_P(FilesBoth, RenameTakesTheLongestPathsOfTheDeepestDirectory) {
  FilesBench t(GetParam());
  // Seven levels of eight-letter names: 62 characters, as deep as a
  // current directory goes, so each full path is over 70.
  std::string host, dos = "C:";
  for (char c = 'a'; c < 'a' + 7; ++c) {
    host += (host.empty() ? "" : "/") + std::string(8, c);
    dos += "\\" + std::string(8, char(c - 'a' + 'A'));
  }
  t.b.dir.write(host + "/old.txt", "x");
  EXPECT_EQ(t.files.rename(dos + "\\OLD.TXT", dos + "\\NEWNAME.TXT"), 0);
  EXPECT_TRUE(t.b.dir.exists(host + "/newname.txt"));
}

TEST(PlatformFiles, DirectoriesDrivesRenameAndLength) {
  TempDir other;
  DosBench b([&](machine::PcSettings& s, const TempDir&) { s.dos.drives.push_back({'D', other.path()}); });
  Files f(b.pc.machine);
  std::filesystem::create_directory(b.dir / "sub");
  b.dir.write("a.txt", "12345");
  EXPECT_EQ(f.currentDrive(), 2);
  uint32_t n = 0;
  EXPECT_EQ(f.length("A.TXT", n), 0);
  EXPECT_EQ(n, 5u);
  EXPECT_TRUE(f.exists("a.txt"));
  EXPECT_EQ(f.changeDirectory("SUB"), 0);
  std::string dir;
  EXPECT_EQ(f.currentDirectory(2, dir), 0);
  EXPECT_EQ(dir, "SUB");
  EXPECT_EQ(f.rename("..\\A.TXT", "B.TXT"), 0);  // moved into SUB
  EXPECT_TRUE(b.dir.exists("sub/b.txt"));
  EXPECT_EQ(f.rename("B.TXT", "D:\\B.TXT"), 17);
  EXPECT_EQ(f.selectDrive(3), 0);
  EXPECT_EQ(f.currentDrive(), 3);
  EXPECT_EQ(f.currentDirectory(2, dir), 0);
  EXPECT_EQ(dir, "SUB");  // each drive keeps its own
  EXPECT_EQ(f.remove("C:\\SUB\\B.TXT"), 0);
  EXPECT_FALSE(b.dir.exists("sub/b.txt"));
}

TEST(PlatformFiles, CallsGoThroughTheVectorTableAndLeaveTheDtaAndInt24Alone) {
  DosBench b;
  Files f(b.pc.machine);
  b.dir.write("a.txt", "x");
  machine::FarPtr dos = b.pc.machine.vector(0x21);
  std::vector<uint8_t> seen;
  b.pc.machine.setVector(0x21, b.pc.machine.registerHandler("filter", [&](Registers& r) {
    seen.push_back(r.ah());
    b.pc.machine.callFar(dos, r);
  }));
  machine::FarPtr asking = b.pc.machine.registerHandler("asks the user", [](Registers& r) { r.setAl(2); });
  b.pc.machine.setVector(0x24, asking);
  machine::FarPtr dtaBefore = b.pc.dos.dta();

  EXPECT_TRUE(f.exists("A.TXT"));
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0x4E), seen.end());
  EXPECT_EQ(b.pc.dos.dta(), dtaBefore);
  EXPECT_EQ(b.pc.machine.vector(0x24), asking);

  // A drive that is not ready fails the search instead of asking.
  b.pc.dos.fileSystem().driveSetting(2)->notReady = true;
  platform::FoundEntry e;
  EXPECT_EQ(f.findFirst("C:\\*.*", 0x37, e), 21);
  EXPECT_EQ(b.pc.machine.vector(0x24), asking);
  uint16_t h = 0;
  seen.clear();
  // Outside a search the program's own handler answers (here: abort).
  EXPECT_THROW(f.openForReading("A.TXT", h), machine::ProgramExit);
  EXPECT_EQ(seen.back(), 0x3D);
}

TEST(PlatformFiles, ADiskFullWriteIsReportedAndKeepsTheOldFile) {
  DosBench b;
  Files f(b.pc.machine);
  b.dir.write("save.txt", "the old text\r\n");
  b.pc.dos.fileSystem().driveSetting(2)->fullAfterBytes = 20;
  uint16_t h = 0;
  ASSERT_EQ(f.create("SAVE.TXT", h), 0);
  EXPECT_EQ(f.writeLine(h, "a new line"), 0);
  EXPECT_EQ(f.writeLine(h, "one line too many"), Files::kDiskFull);
  f.close(h);
  EXPECT_EQ(b.dir.read("save.txt"), "the old text\r\n");
}

TEST(PlatformFiles, FindListsNamesAttributesSizesAndStamps) {
  DosBench b;
  Files f(b.pc.machine);
  b.dir.write("b.txt", "123");
  b.dir.write("a", "");
  std::filesystem::create_directory(b.dir / "sub");
  std::map<std::string, platform::FoundEntry> got;
  platform::FoundEntry e;
  for (uint16_t err = f.findFirst("C:\\*.*", 63, e); err == 0; err = f.findNext(e)) got[e.name] = e;
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got["B.TXT"].size, 3u);
  EXPECT_EQ(got["B.TXT"].attributes, 0x20);
  EXPECT_EQ(got["SUB"].attributes, 0x10);
  EXPECT_EQ(got["A"].size, 0u);
  EXPECT_NE(got["A"].date, 0);
}

// Which paths are devices is DOS's answer, asked through a handle.
TEST(PlatformFiles, DosTellsWhichPathsAreDevicesAndNoHandleIsKept) {
  DosBench b;
  Files f(b.pc.machine);
  b.dir.write("notes.txt", "x");
  const struct {
    const char* path;
    bool device;
  } cases[] = {
      {"CON", true},          {"C:\\NOWHERE\\NUL.TXT", true}, {"lpt1", true},         {"Com2.doc", true},
      {"NOTES.TXT", false},   {"MISSING.TXT", false},         {"CONSOLE.TXT", false}, {"C:\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(f.namesDevice(c.path), c.device) << c.path;
  // A device only while an expanded memory manager is there.
  b.pc.dos.setEmsPresent(true);
  EXPECT_TRUE(f.namesDevice("EMMXXXX0"));
  b.pc.dos.setEmsPresent(false);
  EXPECT_FALSE(f.namesDevice("EMMXXXX0"));

  // More questions than a process has handles: each one gave its back.
  for (int i = 0; i < 40; ++i) {
    EXPECT_TRUE(f.namesDevice("NUL"));
    EXPECT_FALSE(f.namesDevice("NOTES.TXT"));
  }
  uint16_t h = 0;
  ASSERT_EQ(f.openForReading("NOTES.TXT", h), 0);
  f.close(h);

  // A drive that is not ready answers "no device" without asking the user.
  int asked = 0;
  machine::FarPtr asking = b.pc.machine.registerHandler("asks the user", [&](Registers& r) {
    ++asked;
    r.setAl(3);  // fail
  });
  b.pc.machine.setVector(0x24, asking);
  b.pc.dos.fileSystem().driveSetting(2)->notReady = true;
  EXPECT_FALSE(f.namesDevice("NOTES.TXT"));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(b.pc.machine.vector(0x24), asking);
  // The same drive does ask when the file is opened.
  EXPECT_NE(f.openForReading("NOTES.TXT", h), 0);
  EXPECT_EQ(asked, 1);
}

}  // namespace
