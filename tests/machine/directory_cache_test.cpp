// What the simulated DOS keeps of a directory: read once, trusted while the
// directory's time stamp stands (and is old enough to be trusted), dropped
// by our own writes and by disk reset; lookups that cost one stat per
// directory however many siblings it has.
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"

namespace {

using dos_tests::DosBench;

constexpr uint8_t kEverything = 0x37;

// Sets a host path's modification time to `secondsAgo` before now (after
// it when negative), nanoseconds past the second: a stamp with a fraction
// comes from a file system of fine time stamps.
void age(const std::string& path, int secondsAgo, long nanoseconds = 0) {
  timespec t{::time(nullptr) - secondsAgo, nanoseconds};
  timespec times[2] = {t, t};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

timespec modified(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}

void restore(const std::string& path, timespec t) {
  timespec times[2] = {t, t};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool found(DosBench& b, const std::string& pattern) { return b.findAll(pattern, kEverything).size() == 1; }

// A file added on the host behind DOS's back, in a way the directory's
// time stamp does not show (a stamp too coarse to see a second change).
void addBehindTheBack(DosBench& b, const std::string& name) {
  timespec before = modified(b.dir.path());
  b.dir.write(name, "added on the host");
  restore(b.dir.path(), before);
}

TEST(DirectoryCache, WhatIsKeptAndWhatDropsIt) {
  struct Case {
    const char* name;
    int directoryAge;  // seconds since the directory last changed
    std::function<void(DosBench&)> between;
    bool seesNewName;
    long nanoseconds = 0;  // of the directory's stamp
  };
  const Case cases[] = {
      {"kept while the directory is unchanged", 60, nullptr, false},
      {"dropped by disk reset (the pop-up's)", 60, [](DosBench& b) { b.call(0x0D); }, true},
      {"not trusted within two seconds of a change", 0, nullptr, true},
      {"trusted a tick after a stamp with a fraction", 1, nullptr, false, 500000000},
      {"not trusted before a stamp with a fraction is a tick old", -1, nullptr, true, 500000000},
      {"dropped by a write through DOS to another file",
       60,
       [](DosBench& b) {
         machine::Registers r = b.open("C:\\OTHER.TXT", 1);
         ASSERT_FALSE(r.carry());
         b.write(r.ax, "more");
         b.close(r.ax);
       },
       true},
      {"dropped by a delete through DOS", 60, [](DosBench& b) { b.callWithPath(0x41, "C:\\OTHER.TXT"); }, true},
      {"kept over a file only read through DOS", 60,
       [](DosBench& b) {
         machine::Registers r = b.open("C:\\OTHER.TXT", 0);
         ASSERT_FALSE(r.carry());
         b.read(r.ax);
         b.close(r.ax);
       },
       false},
  };
  for (const Case& c : cases) {
    DosBench b;
    b.dir.write("watched.txt", "12345");
    b.dir.write("other.txt", "x");
    age(b.dir.path(), c.directoryAge, c.nanoseconds);
    ASSERT_TRUE(found(b, "C:\\WATCHED.TXT")) << c.name;
    ASSERT_FALSE(found(b, "C:\\ADDED.TXT")) << c.name;
    addBehindTheBack(b, "added.txt");
    if (c.between) {
      timespec before = modified(b.dir.path());
      c.between(b);
      // Only what DOS did may tell: the directory's stamp stays as it was.
      restore(b.dir.path(), before);
    }
    EXPECT_EQ(found(b, "C:\\ADDED.TXT"), c.seesNewName) << c.name;
  }
}

// Sizes, times and the read-only bit come from the file at each search,
// so a file rewritten in place shows its new size whatever was kept.
TEST(DirectoryCache, SizesAreNeverOld) {
  DosBench b;
  b.dir.write("grows.txt", "12345");
  age(b.dir.path(), 60);
  auto first = b.findAll("C:\\GROWS.TXT", kEverything);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].size, 5u);
  timespec before = modified(b.dir.path());
  b.dir.write("grows.txt", "1234567890");
  chmod((b.dir / "grows.txt").c_str(), 0444);
  restore(b.dir.path(), before);
  auto again = b.findAll("C:\\GROWS.TXT", kEverything);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].size, 10u);
  EXPECT_TRUE(again[0].attributes & machine::dosattr::kReadOnly);
  chmod((b.dir / "grows.txt").c_str(), 0644);
}

// A name added on the host changes the directory's time stamp: seen at once.
TEST(DirectoryCache, SeesHostChangesThatMoveTheDirectoryStamp) {
  DosBench b;
  b.dir.write("first.txt", "1");
  age(b.dir.path(), 60);
  ASSERT_EQ(b.findAll("C:\\*.TXT", kEverything).size(), 1u);
  b.dir.write("second.txt", "2");
  EXPECT_EQ(b.findAll("C:\\*.TXT", kEverything).size(), 2u);
  std::filesystem::remove(b.dir / "first.txt");
  auto left = b.findAll("C:\\*.TXT", kEverything);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "SECOND.TXT");
  machine::Registers r = b.open("C:\\FIRST.TXT");
  EXPECT_TRUE(r.carry()) << "a name gone from the host cannot be opened from what was kept";
}

// Opening a file reads its directory once; after that an open costs no
// directory read, with 50 siblings or 6,400, and a long-named sibling keeps
// its alias across the reads.
TEST(DirectoryCache, OpensWithoutReadingTheDirectoryAgainWhateverItsSize) {
  for (int siblings : {50, 6400}) {
    DosBench b;
    for (int i = 0; i < siblings; ++i) b.dir.write("sub/sibling_" + std::to_string(100000 + i) + ".txt", "s");
    b.dir.write("sub/target.txt", "t");
    age(b.dir.path(), 60);
    age(b.dir / "sub", 60);
    machine::DosFileSystem& fs = b.pc.dos.fileSystem();
    machine::Registers r = b.open("C:\\SUB\\TARGET.TXT");
    ASSERT_FALSE(r.carry()) << siblings;
    b.close(r.ax);
    uint64_t reads = fs.directoryReads();
    for (int i = 0; i < 3; ++i) {
      r = b.open("C:\\SUB\\TARGET.TXT");
      ASSERT_FALSE(r.carry()) << siblings;
      b.close(r.ax);
      r = b.open("C:\\SUB\\SIBLIN~9.TXT");
      ASSERT_FALSE(r.carry()) << siblings;
      b.close(r.ax);
    }
    EXPECT_EQ(fs.directoryReads(), reads) << siblings << " siblings";
    b.call(0x0D);
    r = b.open("C:\\SUB\\SIBLIN~9.TXT");
    ASSERT_FALSE(r.carry()) << "the alias survives the directory being read again";
    EXPECT_EQ(b.read(r.ax), "s");
    b.close(r.ax);
  }
}

// A directory read again after a write through DOS keeps the short names
// it gave when it holds the same entries, and names them anew when another
// program added, removed or renamed one meanwhile (behind the directory's
// stamp, which would have shown it anyway).
TEST(DirectoryCache, ADirectoryReadAgainIsNamedAnewOnlyWhenItsEntriesChanged) {
  struct Case {
    const char* name;
    std::function<void(const dos_tests::TempDir&)> change;
    const char* gone;  // a name no longer found
    const char* seen;  // a name now found, with its contents
    const char* contents;
  };
  const Case cases[] = {
      {"nothing changed", nullptr, nullptr, "C:\\LONG_N~2.TXT", "second"},
      {"a name added", [](const dos_tests::TempDir& d) { d.write("added.txt", "new"); }, nullptr,
       "C:\\ADDED.TXT", "new"},
      {"a name removed", [](const dos_tests::TempDir& d) { std::filesystem::remove(d / "long_name_1.txt"); },
       "C:\\LONG_N~1.TXT", "C:\\LONG_N~2.TXT", "second"},
      {"a name renamed",
       [](const dos_tests::TempDir& d) { std::filesystem::rename(d / "long_name_2.txt", d / "long_name_3.txt"); },
       "C:\\LONG_NAME_2.TXT", "C:\\LONG_NAME_3.TXT", "second"},
  };
  for (const Case& c : cases) {
    DosBench b;
    b.dir.write("long_name_1.txt", "first");
    b.dir.write("long_name_2.txt", "second");
    b.dir.write("other.txt", "x");
    age(b.dir.path(), 60);
    machine::DosFileSystem& fs = b.pc.dos.fileSystem();
    ASSERT_TRUE(found(b, "C:\\LONG_N~2.TXT")) << c.name;
    const uint64_t namings = fs.directoryNamings(), reads = fs.directoryReads();
    timespec before = modified(b.dir.path());
    if (c.change) c.change(b.dir);
    machine::Registers w = b.open("C:\\OTHER.TXT", 1);
    ASSERT_FALSE(w.carry()) << c.name;
    b.write(w.ax, "more");
    b.close(w.ax);
    restore(b.dir.path(), before);
    if (c.gone) {
      EXPECT_FALSE(found(b, c.gone)) << c.name;
    }
    machine::Registers r = b.open(c.seen);
    ASSERT_FALSE(r.carry()) << c.name;
    EXPECT_EQ(b.read(r.ax), c.contents) << c.name;
    b.close(r.ax);
    const bool firstRemoved = c.gone && std::string(c.gone) == "C:\\LONG_N~1.TXT";
    EXPECT_EQ(found(b, "C:\\LONG_N~1.TXT"), !firstRemoved) << c.name << ": the other aliases stay";
    EXPECT_GT(fs.directoryReads(), reads) << c.name << ": read again after the write";
    EXPECT_EQ(fs.directoryNamings() > namings, c.change != nullptr) << c.name;
  }
}

// A file written where it stands changes no name: its own directory is
// read again, the others keep what they read, but what they say of sizes
// comes anew (here through a link in another directory that leads to it).
TEST(DirectoryCache, AWriteInPlaceLeavesOtherDirectoriesButNotTheirSizes) {
  DosBench b;
  b.dir.write("sub/f.txt", "12345");
  ASSERT_EQ(::symlink((b.dir / "sub/f.txt").c_str(), (b.dir / "l.txt").c_str()), 0);
  age(b.dir / "sub", 60);
  age(b.dir.path(), 60);
  auto link = b.findAll("C:\\L.TXT", kEverything);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].size, 5u);
  machine::DosFileSystem& fs = b.pc.dos.fileSystem();
  machine::Registers w = b.open("C:\\SUB\\F.TXT", 1);
  ASSERT_FALSE(w.carry());
  b.write(w.ax, "1234567890");
  b.close(w.ax);
  const uint64_t reads = fs.directoryReads();
  link = b.findAll("C:\\L.TXT", kEverything);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].size, 10u);
  EXPECT_EQ(fs.directoryReads(), reads) << "the root was not read again";
  addBehindTheBack(b, "sub/added.txt");
  restore(b.dir / "sub", timespec{::time(nullptr) - 60, 0});
  w = b.open("C:\\SUB\\F.TXT", 1);
  ASSERT_FALSE(w.carry());
  b.write(w.ax, "more");
  b.close(w.ax);
  EXPECT_TRUE(found(b, "C:\\SUB\\ADDED.TXT")) << "the written file's directory is read again";
}

}  // namespace

namespace {

// One host directory seen through two drives: a link that stays on the
// outer drive leads off the inner one, and must not be named there, however
// the directory was read first.
TEST(DirectoryCache, ALinkIsNamedOnlyOnTheDrivesItStaysOn) {
  DosBench b([](machine::PcSettings& s, const dos_tests::TempDir& dir) {
    std::filesystem::create_directory(dir.path() + "/sub");
    std::filesystem::create_directory_symlink("..", dir.path() + "/sub/up");
    s.dos.drives = {machine::DriveSetting{'C', dir.path()}, machine::DriveSetting{'D', dir.path() + "/sub"}};
  });
  age(b.dir.path() + "/sub", 10);  // old enough for the listing to be kept
  EXPECT_TRUE(found(b, "C:\\SUB\\UP"));
  EXPECT_FALSE(found(b, "D:\\UP"));
  EXPECT_EQ(b.callWithPath(0x3B, "D:\\UP").ax, machine::doserr::kPathNotFound);
}

}  // namespace
