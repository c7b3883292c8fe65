#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos/dos_file_system.h"

namespace {

namespace fs = std::filesystem;

TEST(DosPathOf, NamesAHostFileAsDosSeesIt) {
  fs::path root = fs::temp_directory_path() / ("veldrix-pathof-" + std::to_string(::getpid()));
  fs::create_directories(root / "build dir" / "Sub");
  std::ofstream(root / "build dir" / "Sub" / "veldrix").put('x');
  std::ofstream(root / "top.txt").put('x');
  machine::DosSettings s;
  s.drives = {machine::DriveSetting{'D', root.string()}};
  s.startDirectory = root.string();
  machine::DosFileSystem dfs(s);
  dfs.start();
  EXPECT_EQ(dfs.dosPathOf((root / "top.txt").string()), "D:\\TOP.TXT");
  EXPECT_EQ(dfs.dosPathOf((root / "build dir" / "Sub" / "veldrix").string()), "D:\\BUILDD~1\\SUB\\VELDRIX");
  EXPECT_EQ(dfs.dosPathOf((root / "missing").string()), std::nullopt);
  EXPECT_EQ(dfs.dosPathOf("/etc/passwd"), std::nullopt);  // on no drive
  fs::remove_all(root);
}

// The program's own DOS path is answered without naming its folder when
// the name is a real short name with no case twin, and is then what naming
// the whole folder gives; every other case names the folder as before.
TEST(DosPathOf, AnOwnShortNameIsAnsweredWithoutNamingItsFolderAndTheSame) {
  fs::path root = fs::temp_directory_path() / ("veldrix-pathof-fast-" + std::to_string(::getpid()));
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string asked;
    bool withoutNaming;
  } cases[] = {
      {{"veldrix", "other", "long name file"}, {}, "veldrix", true},
      {{"veldrix", "Veldrix"}, {}, "veldrix", false},  // the twin sorts first: an alias
      {{"VELDRIX", "veldrix"}, {}, "VELDRIX", false},
      {{"veldrix", "veldrix binary", "VELDRI~1"}, {}, "veldrix", true},
      {{"veldrix binary", "VELDRI~1"}, {}, "veldrix binary", false},
      {{"nul", "x"}, {}, "nul", false},  // a device's name gets an alias
      {{"a.b.c"}, {}, "a.b.c", false},
      {{"x"}, {"veldrix"}, "veldrix", true},  // a folder is no program
      {{"x"}, {}, "missing", false},
  };
  for (const auto& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& f : c.files) std::ofstream(root / f).put('x');
    for (const std::string& f : c.folders) fs::create_directory(root / f);
    machine::DosSettings s;
    s.drives = {machine::DriveSetting{'D', root.string()}};
    s.startDirectory = root.string();
    machine::DosFileSystem fast(s), named(s);
    fast.start();
    named.start();
    named.list(3, root.string(), false);  // the folder named whole
    const std::string host = (root / c.asked).string();
    const auto expected = named.dosPathOf(host);
    EXPECT_EQ(fast.dosPathOf(host), expected) << c.asked;
    EXPECT_EQ(fast.directoryReads() == 0, c.withoutNaming) << c.asked;
    EXPECT_EQ(fast.dosPathOf(host), expected) << c.asked << ", asked again";
  }
  fs::remove_all(root);
}

}  // namespace

namespace {

// FILE reaches the program through the drive that maps its folder, or a
// drive letter of its own where none does (deeper than DOS's 64
// characters, or on no drive at all); an existing file by its DOS name, a
// new one by the name it will be made with.
TEST(ReachFile, ThroughTheDriveThatMapsItsFolderOrADriveOfItsOwn) {
  fs::path root = fs::temp_directory_path() / ("veldrix-reach-" + std::to_string(::getpid()));
  const std::string deep = "a123456/b123456/c123456/d123456/e123456/f123456/g123456/h123456/i123456";
  fs::create_directories(root / "c" / deep);
  fs::create_directories(root / "elsewhere");
  std::ofstream(root / "c" / "notes.txt").put('x');
  std::ofstream(root / "c" / "long name.txt").put('x');
  machine::DosSettings s;
  s.drives = {machine::DriveSetting{'C', (root / "c").string()}};
  s.startDirectory = (root / "c").string();
  machine::DosFileSystem dfs(s);
  dfs.start();
  const struct {
    fs::path host;
    std::optional<std::string> dos;
  } cases[] = {
      {root / "c" / "notes.txt", "C:\\NOTES.TXT"},
      {root / "c" / "long name.txt", "C:\\LONGNA~1.TXT"},
      {root / "c" / "new.txt", "C:\\NEW.TXT"},
      {root / "c" / "weekly-plan.txt", "C:\\weekly-plan.txt"},
      {root / "c" / "two words.txt", std::nullopt},  // new, and no name DOS can make
      {root / "c" / "missing" / "x.txt", std::nullopt},
      {root / "c" / deep / "memo.txt", "D:\\MEMO.TXT"},
      {root / "c" / deep / "other.txt", "D:\\OTHER.TXT"},  // the same folder, the same drive
      {root / "elsewhere" / "m.txt", "E:\\M.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(dfs.reachFile(c.host.string()), c.dos) << c.host;
  fs::remove_all(root);
}

// The user's data folder: a drive that may not exist yet; the first file
// made on it makes the folder and its parents, private, and keeps the
// name as the program spells it.
TEST(MadeOnFirstWrite, TheFolderIsMadePrivateWithItsParentsAtTheFirstFile) {
  fs::path root = fs::temp_directory_path() / ("veldrix-first-write-" + std::to_string(::getpid()));
  fs::create_directories(root);
  machine::DosSettings s;
  s.drives = {machine::DriveSetting{'C', root.string()}};
  s.startDirectory = root.string();
  machine::DosFileSystem dfs(s);
  dfs.start();
  const fs::path own = root / "home" / ".local" / "share" / "veldrix";
  machine::DriveSetting like{'U', own.string()};
  like.madeOnFirstWrite = like.namesAsTyped = true;
  ASSERT_EQ(dfs.mapDrive(own.string(), like), "U:\\");
  // Looking finds nothing and makes nothing.
  EXPECT_FALSE(dfs.resolve("U:\\VELDRIX.KEY").exists);
  EXPECT_FALSE(fs::exists(root / "home"));
  EXPECT_EQ(dfs.makeDriveDirectory(2), 0);  // C: is an ordinary drive
  EXPECT_EQ(dfs.makeDriveDirectory(20), 0);
  for (const fs::path& p : {root / "home", root / "home" / ".local", own}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  EXPECT_EQ(dfs.resolve("U:\\VELDRIX.KEY").hostPath, (own / "VELDRIX.KEY").string());
  EXPECT_EQ(dfs.resolve("U:\\vx-holid.ays").hostPath, (own / "vx-holid.ays").string());
  fs::remove_all(root);
}

}  // namespace
