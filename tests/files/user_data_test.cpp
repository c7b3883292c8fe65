#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/host_variables.h"
#include "tools/files/data_file.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

namespace fs = std::filesystem;

std::string variable(const char* name, const std::string& value) { return std::string(name) + "=" + value; }

// The program runs as C:\VELDRIX.EXE, so its shipped files are in C:\;
// the current directory is C:\WORK, the user's own folder a drive of its
// own (U:) over a folder that does not exist yet, as it is before the
// first save.
class UserDataTest : public FilesTest {
 protected:
  UserDataTest()
      : FilesTest({}, {variable(core::host_variable::kUserData, "U:\\"),
                       variable(core::host_variable::kUserDataText, "~/.local/share/veldrix")}) {
    fs::create_directory(drive.path() / "WORK");
    EXPECT_EQ(p.platform.files.changeDirectory("C:\\WORK"), 0);
    machine::DriveSetting mine{'U', (drive.path() / "home/.local/share/veldrix").string()};
    mine.madeOnFirstWrite = mine.namesAsTyped = true;
    EXPECT_EQ(f->pc.dos.fileSystem().mapDrive(mine.hostDirectory, mine), "U:\\");
  }
  fs::path own() const { return drive.path() / "home/.local/share/veldrix"; }
  void writeOwn(const std::string& name, const std::string& text) {
    fs::create_directories(own());
    std::ofstream(own() / name, std::ios::binary) << text;
  }
  bool shownInRow(int row, const std::string& text) const {
    for (const ScreenShot& s : keys.waits())
      if (s.row(row).find(text) != std::string::npos) return true;
    return false;
  }
};

// The data directory (/D= or the current one), then the user's own
// folder, then the shipped copies, with or without /D=; the first that
// holds the file wins.
TEST_F(UserDataTest, DataFilesAreLookedForHereThenInTheUsersFolderThenInTheShippedCopies) {
  const struct {
    bool withDataDirectory, here, mine, shipped;
    const char* shown;  // "" asked for
  } cases[] = {
      {false, true, true, true, "here"},   {false, false, true, true, "mine"},
      {false, false, false, true, "shipped"}, {true, false, false, true, "shipped"},
      {true, false, true, true, "mine"},   {true, true, true, true, "here"},
      {true, false, false, false, ""},
  };
  fs::create_directory(drive.path() / "DATA");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.withDataDirectory ? "/D= " : "") + (c.here ? "here " : "") +
                 (c.mine ? "mine " : "") + (c.shipped ? "shipped" : ""));
    files::DataDirectory& d = files::dataDirectoryRecord(p);
    d.chosen = c.withDataDirectory;
    d.dir = c.withDataDirectory ? "C:\\DATA\\" : "";
    const fs::path here = drive.path() / (c.withDataDirectory ? "DATA" : "WORK") / "VELDRIX.HLP";
    fs::remove(drive.path() / "DATA/VELDRIX.HLP");
    fs::remove(drive.path() / "WORK/VELDRIX.HLP");
    fs::remove(own() / "VELDRIX.HLP");
    fs::remove(drive.path() / "VELDRIX.HLP");
    if (c.here) std::ofstream(here, std::ios::binary) << "here\r\n";
    if (c.mine) writeOwn("VELDRIX.HLP", "mine\r\n");
    if (c.shipped) writeFile("VELDRIX.HLP", "shipped\r\n");
    setText({"my text"});
    ScreenShot s;
    keys.alt('h').then([&] { s = screen(); }).escape();
    EXPECT_FALSE(runMainLoop().has_value());
    if (*c.shown)
      EXPECT_EQ(s.row(1), c.shown);
    else
      EXPECT_NE(s.row(25).find("Enter drive\\path for C:\\DATA\\VELDRIX.HLP"), std::string::npos) << s.row(25);
  }
}

// A changed shipped file is saved as the user's own copy (its folder made
// at that first save, private), never over the shipped one; the status
// line then names the copy, and F1 finds the copy next time.
TEST_F(UserDataTest, AChangedShippedFileIsSavedAsTheUsersOwnCopy) {
  writeFile("VELDRIX.KEY", "AUTO-LOAD: shipped\r\nheader\r\nF1=VELDRIX.KEY\r\n");
  keys.key(scan::kF1).key(scan::kEnd).type(" mine");
  // Save file as C:\VELDRIX.KEY (Y/n/c): yes; the notice: any key; Exit
  // Veldrix? (Y/n): no.
  keys.alt('x').enter().key(scan::kSpace).type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("VELDRIX.KEY"), "AUTO-LOAD: shipped\r\nheader\r\nF1=VELDRIX.KEY\r\n");
  ASSERT_TRUE(fs::exists(own() / "VELDRIX.KEY"));
  std::ifstream in(own() / "VELDRIX.KEY", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(saved, "AUTO-LOAD: shipped mine\r\nheader\r\nF1=VELDRIX.KEY\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(own().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(shownInRow(25, "Saved as your own copy in ~/.local/share/veldrix."));
  EXPECT_EQ(screen().cells(25, 48, 74), "U:\\VELDRIX.KEY             ");

  // Next time F1 shows the user's copy; saving it again goes to the same
  // file without a notice.
  setText({"other"});
  p.editor.fileChanged = false;
  ScreenShot f1;
  keys.key(scan::kF1).then([&] { f1 = screen(); });
  runMainLoop();
  EXPECT_EQ(f1.row(1), "AUTO-LOAD: shipped mine");
  EXPECT_EQ(f1.cells(25, 48, 74), "U:\\VELDRIX.KEY             ");
}

// A key of the shipped key file looks in the shipped folder, where that
// key file was found; a file of it the user has saved a copy of is the
// copy from then on, as Alt-H finds it, so F2 never shows the shipped
// help again (and a second save never writes it over the first).
TEST_F(UserDataTest, AKeyOfTheShippedKeyFileFindsTheUsersCopyOfItsFile) {
  writeFile("VELDRIX.KEY", "AUTO-LOAD: shipped\r\nheader\r\nF1=VELDRIX.KEY\r\nF2=VELDRIX.HLP\r\n");
  writeFile("VELDRIX.HLP", "shipped help\r\n");
  keys.key(uint8_t(scan::kF1 + 1)).key(scan::kEnd).type(" mine");
  // Save file as C:\VELDRIX.HLP (Y/n/c): yes; the notice: any key; Exit
  // Veldrix? (Y/n): no.
  keys.alt('x').enter().key(scan::kSpace).type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_TRUE(fs::exists(own() / "VELDRIX.HLP"));
  EXPECT_EQ(readFile("VELDRIX.HLP"), "shipped help\r\n");

  setText({"other"});
  p.editor.fileChanged = false;
  ScreenShot f2;
  keys.key(uint8_t(scan::kF1 + 1)).then([&] { f2 = screen(); });
  runMainLoop();
  EXPECT_EQ(f2.row(1), "shipped help mine");
  EXPECT_EQ(f2.cells(25, 48, 74), "U:\\VELDRIX.HLP             ");
}

// A file bound to a key as the manual says (write its name after a free
// key's "=", save the key file) is found beside the user's work, whether
// the key file is the shipped one or the user's copy of it, as Alt-H finds
// its file: the data directory first.
TEST_F(UserDataTest, AFileBoundInTheKeyFileIsFoundInTheDataDirectory) {
  const char* key = "AUTO-LOAD: keys\r\nheader\r\nF1=VELDRIX.KEY\r\nF2=NOTES.TXT\r\n";
  writeFile("WORK/NOTES.TXT", "my notes\r\n");
  for (bool ownKeyFile : {false, true}) {
    SCOPED_TRACE(ownKeyFile ? "the user's key file" : "the shipped key file");
    fs::remove(own() / "VELDRIX.KEY");
    if (ownKeyFile)
      writeOwn("VELDRIX.KEY", key);
    else
      writeFile("VELDRIX.KEY", key);
    setText({"other"});
    p.editor.fileChanged = false;
    ScreenShot f2;
    // F1 reads the key file again (found in the user's folder or the shipped one).
    keys.key(scan::kF1).key(uint8_t(scan::kF1 + 1)).then([&] { f2 = screen(); }).escape();
    runMainLoop();
    EXPECT_EQ(f2.row(1), "my notes") << f2.row(25);
    EXPECT_EQ(f2.cells(25, 48, 74), "NOTES.TXT                  ");
  }
}

// A text that is not a shipped file is saved where it came from.
TEST_F(UserDataTest, OtherFilesAreSavedWhereTheyCameFrom) {
  writeFile("WORK/VELDRIX.KEY", "AUTO-LOAD: my own\r\n");
  setText({"AUTO-LOAD: changed"});
  p.editor.fileName = "C:\\WORK\\VELDRIX.KEY";
  p.editor.fileChanged = true;
  keys.alt('x').enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("WORK/VELDRIX.KEY"), "AUTO-LOAD: changed\r\n");
  EXPECT_FALSE(fs::exists(own()));
  EXPECT_FALSE(shownInRow(25, "Saved as your own copy"));
}

}  // namespace
}  // namespace files_tests

namespace files_tests {
namespace {

// The calendar's own files, named plainly without /D=: a new appointment
// file is saved in the user's folder (one already here stays here), and
// the reminder pass makes the missing holiday file there; the start-up
// reminder option finds the user's appointment file there too.
TEST_F(UserDataTest, NewCalendarFilesWithoutADataDirectoryGoToTheUsersFolder) {
  setText({"12/25 Christmas"});
  p.editor.fileChanged = true;
  keys.alt('x').type("vx-appt.cal").enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_TRUE(fs::exists(own() / "vx-appt.cal"));
  EXPECT_FALSE(fileExists("WORK/vx-appt.cal"));
  EXPECT_EQ(screen().cells(25, 48, 74), "U:\\vx-appt.cal             ");

  writeFile("WORK/VX-APPT.CAL", "old\r\n");
  setText({"12/24 Christmas Eve"});
  p.editor.fileName = "";
  p.editor.fileChanged = true;
  keys.alt('x').type("VX-APPT.CAL").enter().type("y").type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("WORK/VX-APPT.CAL"), "12/24 Christmas Eve\r\n");

  // Saved again as a plain name, the user's file is not written over unasked.
  fs::remove(drive.path() / "WORK/VX-APPT.CAL");
  setText({"new"});
  p.editor.fileName = "";
  p.editor.fileChanged = true;
  keys.alt('x').type("vx-appt.cal").enter().type("n").escape();
  runMainLoop();
  EXPECT_TRUE(shownInRow(25, "U:\\vx-appt.cal already exists. Overwrite? (y/N)"));
  std::ifstream in(own() / "vx-appt.cal", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "12/25 Christmas\r\n");
}

TEST(UserDataStart, TheReminderOptionUsesAndMakesTheUsersCalendarFiles) {
  testing_support::ProgramFixture f(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, {}, "/R030=VX-APPT.CAL",
                                    {variable(core::host_variable::kUserData, "C:\\MINE\\")});
  fs::create_directory(f.scratch + "/MINE");
  fs::create_directory(f.scratch + "/WORK");
  ASSERT_EQ(f.platform.files.changeDirectory("C:\\WORK"), 0);
  std::ofstream(f.scratch + "/MINE/VX-APPT.CAL", std::ios::binary) << "12/24/26 Presents\r\n";
  f.run();
  EXPECT_EQ(f.line(1), "12/24/26 Presents");
  EXPECT_TRUE(fs::exists(f.scratch + "/MINE/vx-holid.ays"));
  EXPECT_FALSE(fs::exists(f.scratch + "/WORK/vx-holid.ays"));
}

}  // namespace
}  // namespace files_tests
