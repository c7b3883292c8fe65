#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"

namespace {

using dos_tests::DosBench;
namespace fs = std::filesystem;

size_t entries(const fs::path& dir) { return size_t(std::distance(fs::directory_iterator(dir), {})); }

void fullAfter(DosBench& b, uint64_t bytes) { b.pc.dos.fileSystem().driveSetting(2)->fullAfterBytes = bytes; }

TEST(FileReplacement, ASymbolicLinkStaysALinkAndItsTargetTakesTheText) {
  DosBench b;
  b.dir.write("real.txt", "old");
  fs::create_symlink(b.dir / "real.txt", b.dir / "link.txt");
  ASSERT_TRUE(b.save("LINK.TXT", "new"));
  EXPECT_TRUE(fs::is_symlink(b.dir / "link.txt"));
  EXPECT_EQ(b.dir.read("real.txt"), "new");
  EXPECT_EQ(entries(b.dir.path()), 2u);
}

TEST(FileReplacement, AHardLinkedFileIsWrittenInPlaceSoEveryNameSeesIt) {
  DosBench b;
  b.dir.write("one.txt", "old");
  fs::create_hard_link(b.dir / "one.txt", b.dir / "two.txt");
  ASSERT_TRUE(b.save("ONE.TXT", "new text"));
  EXPECT_EQ(b.dir.read("two.txt"), "new text");
  EXPECT_EQ(fs::hard_link_count(b.dir / "one.txt"), 2u);
  EXPECT_EQ(entries(b.dir.path()), 2u);  // the backup is gone
}

TEST(FileReplacement, ModeOwnerAndGroupStay) {
  DosBench b;
  b.dir.write("owned.txt", "old");
  ::chmod((b.dir / "owned.txt").c_str(), 0640);
  // Root can give a file away; anybody else keeps the owner it has.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((b.dir / "owned.txt").c_str(), 65534, 65534), 0);
  }
  struct stat before {};
  ::stat((b.dir / "owned.txt").c_str(), &before);
  ASSERT_TRUE(b.save("OWNED.TXT", "new"));
  struct stat after {};
  ::stat((b.dir / "owned.txt").c_str(), &after);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(b.dir.read("owned.txt"), "new");
}

// A full disk: whatever the way of writing, the old file or no file.
TEST(FileReplacement, AFullDiskLeavesTheOldFileOrNoFile) {
  {
    DosBench b;
    fullAfter(b, 4);
    // The writer sees the short count; the close puts nothing in place.
    b.save("NEW.TXT", "more than four bytes");
    EXPECT_EQ(entries(b.dir.path()), 0u);
  }
  {
    DosBench b;
    fullAfter(b, 4);
    b.dir.write("one.txt", "old contents");
    fs::create_hard_link(b.dir / "one.txt", b.dir / "two.txt");
    b.save("ONE.TXT", "more than four bytes");
    EXPECT_EQ(b.dir.read("one.txt"), "old contents");
    EXPECT_EQ(b.dir.read("two.txt"), "old contents");
    EXPECT_EQ(entries(b.dir.path()), 2u);
  }
  {
    DosBench b;
    fullAfter(b, 4);
    b.dir.write("single.txt", "old contents");
    b.save("SINGLE.TXT", "more than four bytes");
    EXPECT_EQ(b.dir.read("single.txt"), "old contents");
    EXPECT_EQ(entries(b.dir.path()), 1u);
  }
}

TEST(FileReplacement, ANewFileAppearsOnlyWhenClosedAndNeverOverAnother) {
  DosBench b;
  machine::Registers c = b.create("FRESH.TXT");
  ASSERT_FALSE(c.carry());
  b.write(c.ax, "text");
  EXPECT_FALSE(fs::exists(b.dir / "fresh.txt"));
  // Another writer takes the name meanwhile: ours does not overwrite it.
  b.dir.write("fresh.txt", "theirs");
  EXPECT_TRUE(b.close(c.ax).carry());
  EXPECT_EQ(b.dir.read("fresh.txt"), "theirs");
  EXPECT_EQ(entries(b.dir.path()), 1u);
}

}  // namespace

namespace {

// A disk without a free inode is a full disk, not a write-protected one.
TEST(FileReplacement, NoFreeInodeIsAFullDisk) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  DosBench probe;
  const std::string mountPoint = probe.dir.path() + "/few-inodes";
  fs::create_directory(mountPoint);
  if (std::system(("mount -t tmpfs -o size=64k,nr_inodes=4 tmpfs '" + mountPoint + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs";
  {
    DosBench b([&](machine::PcSettings& s, const auto&) {
      s.dos.drives = {machine::DriveSetting{'C', mountPoint}};
      s.dos.startDirectory = mountPoint;
    });
    uint16_t error = 0;
    for (int i = 0; i < 8 && !error; ++i) {
      machine::Registers c = b.create("F" + std::to_string(i) + ".TXT");
      if (c.carry()) error = c.ax;
      // The name itself may take the last inode, at the close.
      else if (machine::Registers closed = b.close(c.ax); closed.carry()) error = closed.ax;
    }
    EXPECT_EQ(error, machine::doserr::kDiskFull);
  }
  std::system(("umount '" + mountPoint + "'").c_str());
}

}  // namespace
