#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
