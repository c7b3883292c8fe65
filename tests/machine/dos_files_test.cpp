#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/dos_bench.h"
#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"

namespace {

using dos_tests::DosBench;
using dos_tests::TempDir;
using machine::Registers;
namespace doserr = machine::doserr;
namespace attr = machine::dosattr;

constexpr uint8_t kEverything = 0x37;  // read-only, hidden, system, directory, archive

void setStamp(const std::string& path, int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  timespec times[2] = {{t, 0}, {t, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::map<std::string, uint8_t> byName(const std::vector<DosBench::Found>& found) {
  std::map<std::string, uint8_t> out;
  for (auto& f : found) out[f.name] = f.attributes;
  return out;
}

struct Listing : ::testing::Test {
  DosBench b;
  void SetUp() override {
    b.dir.write("longname file.txt", "long");
    b.dir.write(".profile", "hidden");
    b.dir.write("ro.txt", "fixed");
    chmod((b.dir / "ro.txt").c_str(), 0444);
    b.dir.write("plain.txt", "12345");
    std::filesystem::create_directory(b.dir / "sub");
    b.dir.write("sub/inner.txt", "in");
  }
};

TEST_F(Listing, ShowsAliasesAndAttributes) {
  auto all = byName(b.findAll("C:\\*.*", kEverything));
  std::map<std::string, uint8_t> expected = {
      {"LONGNA~1.TXT", attr::kArchive},
      {"PROFIL~1", attr::kHidden | attr::kArchive},
      {"RO.TXT", attr::kReadOnly | attr::kArchive},
      {"PLAIN.TXT", attr::kArchive},
      {"SUB", attr::kDirectory},
  };
  EXPECT_EQ(all, expected);
  EXPECT_EQ(b.lastFindNextError, doserr::kNoMoreFiles);
  // Without the bits in the mask, hidden files and directories are left out.
  auto plain = byName(b.findAll("*.*", 0));
  EXPECT_EQ(plain.size(), 3u);
  EXPECT_FALSE(plain.count("SUB"));
  EXPECT_FALSE(plain.count("PROFIL~1"));
  auto found = b.findAll("C:\\PLAIN.TXT", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, 5u);
  // A subdirectory shows "." and "..".
  auto inner = b.findAll("C:\\SUB\\*.*", kEverything);
  ASSERT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner[0].name, ".");
  EXPECT_EQ(inner[1].name, "..");
  EXPECT_EQ(inner[1].attributes, attr::kDirectory);
  EXPECT_EQ(inner[2].name, "INNER.TXT");
}

TEST_F(Listing, AliasesAndAnyCaseReachTheHostFiles) {
  for (const char* name : {"LONGNA~1.TXT", "longna~1.txt", "longname file.txt", "c:\\sub\\..\\LONGNA~1.TXT"}) {
    Registers o = b.open(name);
    ASSERT_FALSE(o.carry()) << name;
    EXPECT_EQ(b.read(o.ax), "long") << name;
    b.close(o.ax);
  }
  Registers hidden = b.open("PROFIL~1");
  ASSERT_FALSE(hidden.carry());
  EXPECT_EQ(b.read(hidden.ax), "hidden");
  Registers a = b.callWithPath(0x43, "ro.TXT", 0);
  ASSERT_FALSE(a.carry());
  EXPECT_EQ(a.cx, attr::kReadOnly | attr::kArchive);
}

TEST_F(Listing, SearchErrors) {
  uint16_t error = 0;
  b.findAll("C:\\NOPE\\*.*", kEverything, &error);
  EXPECT_EQ(error, doserr::kPathNotFound);
  b.findAll("C:\\*.XYZ", kEverything, &error);
  EXPECT_EQ(error, doserr::kFileNotFound);
  b.findAll("C:\\SUB\\*.TXT", 0, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(b.lastFindNextError, doserr::kNoMoreFiles);
  // Find next at the end keeps saying so.
  EXPECT_EQ(b.call(0x4F).ax, doserr::kNoMoreFiles);
}

TEST(DosFiles, CreateWriteReadAndAppendRoundTrips) {
  DosBench b;
  Registers c = b.create("NOTES.TXT");
  ASSERT_FALSE(c.carry());
  EXPECT_EQ(b.write(c.ax, "one\r\ntwo\r\n").ax, 10);
  EXPECT_FALSE(b.close(c.ax).carry());
  EXPECT_EQ(b.dir.read("notes.txt"), "one\r\ntwo\r\n");  // created in lower case

  Registers o = b.open("notes.txt", 0);
  ASSERT_FALSE(o.carry());
  EXPECT_EQ(b.read(o.ax, 5), "one\r\n");
  EXPECT_EQ(b.read(o.ax), "two\r\n");
  EXPECT_EQ(b.read(o.ax), "");
  // Writing on a read-only handle is refused.
  EXPECT_EQ(b.write(o.ax, "x").ax, doserr::kAccessDenied);
  b.close(o.ax);

  Registers app = b.open("Notes.Txt", 2);
  ASSERT_FALSE(app.carry());
  Registers end = b.seek(app.ax, 2, 0);
  EXPECT_EQ(end.ax, 10);
  EXPECT_EQ(end.dx, 0);
  b.write(app.ax, "three\r\n");
  b.close(app.ax);
  EXPECT_EQ(b.dir.read("notes.txt"), "one\r\ntwo\r\nthree\r\n");
  // A closed handle is gone.
  EXPECT_EQ(b.close(app.ax).ax, doserr::kInvalidHandle);
}

TEST(DosFiles, CreatingOverAFileReplacesItAtTheClose) {
  DosBench b;
  b.dir.write("data.txt", "old contents");
  Registers c = b.create("DATA.TXT");
  ASSERT_FALSE(c.carry());
  b.write(c.ax, "new");
  EXPECT_EQ(b.dir.read("data.txt"), "old contents");  // still the old one while it is written
  b.close(c.ax);
  EXPECT_EQ(b.dir.read("data.txt"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(b.dir.path()), {}), 1);
}

TEST(DosFiles, RenameAndMoveWithinADriveButNotToAnother) {
  TempDir other;
  DosBench b([&](machine::PcSettings& s, const TempDir&) { s.dos.drives.push_back({'D', other.path()}); });
  b.dir.write("a.txt", "A");
  std::filesystem::create_directory(b.dir / "sub");
  EXPECT_FALSE(b.rename("A.TXT", "B.TXT").carry());
  EXPECT_TRUE(b.dir.exists("b.txt"));
  EXPECT_FALSE(b.rename("C:\\B.TXT", "C:\\SUB\\MOVED.TXT").carry());
  EXPECT_EQ(b.dir.read("sub/moved.txt"), "A");
  Registers toD = b.rename("SUB\\MOVED.TXT", "D:\\MOVED.TXT");
  EXPECT_TRUE(toD.carry());
  EXPECT_EQ(toD.ax, doserr::kNotSameDevice);
  EXPECT_FALSE(other.exists("moved.txt"));
  b.dir.write("taken.txt", "T");
  EXPECT_EQ(b.rename("SUB\\MOVED.TXT", "TAKEN.TXT").ax, doserr::kAccessDenied);
  EXPECT_EQ(b.rename("NONE.TXT", "X.TXT").ax, doserr::kFileNotFound);
  EXPECT_EQ(b.rename("SUB\\MOVED.TXT", "NODIR\\X.TXT").ax, doserr::kPathNotFound);
}

TEST(DosFiles, DeleteRefusesReadOnlyFiles) {
  DosBench b;
  b.dir.write("ro.txt", "keep");
  chmod((b.dir / "ro.txt").c_str(), 0444);
  b.dir.write("rw.txt", "go");
  Registers ro = b.callWithPath(0x41, "RO.TXT");
  EXPECT_TRUE(ro.carry());
  EXPECT_EQ(ro.ax, doserr::kAccessDenied);
  EXPECT_TRUE(b.dir.exists("ro.txt"));
  EXPECT_EQ(b.open("RO.TXT", 1).ax, doserr::kAccessDenied);
  EXPECT_EQ(b.create("RO.TXT").ax, doserr::kAccessDenied);
  EXPECT_FALSE(b.callWithPath(0x41, "RW.TXT").carry());
  EXPECT_FALSE(b.dir.exists("rw.txt"));
  EXPECT_EQ(b.callWithPath(0x41, "RW.TXT").ax, doserr::kFileNotFound);
  EXPECT_EQ(b.callWithPath(0x41, "X\\RW.TXT").ax, doserr::kPathNotFound);
}

TEST(DosFiles, PackedStampsComeFromTheLocalModificationTime) {
  DosBench b;
  struct Case {
    int y, mo, d, h, mi, s;
    uint16_t time, date;
  } cases[] = {
      {2004, 3, 15, 14, 7, 32, (14 << 11) | (7 << 5) | 16, (24 << 9) | (3 << 5) | 15},
      {1980, 1, 1, 0, 0, 0, 0, (1 << 5) | 1},
      {1975, 6, 1, 12, 30, 0, 0, (1 << 5) | 1},  // before 1980: 1 January 1980
      {2099, 12, 31, 23, 59, 59, (23 << 11) | (59 << 5) | 29, (119 << 9) | (12 << 5) | 31},
  };
  for (const Case& c : cases) {
    b.dir.write("stamp.txt", "x");
    setStamp(b.dir / "stamp.txt", c.y, c.mo, c.d, c.h, c.mi, c.s);
    auto f = b.findAll("STAMP.TXT", 0);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].time, c.time) << c.y;
    EXPECT_EQ(f[0].date, c.date) << c.y;
  }
  EXPECT_EQ(0x70F0, (14 << 11) | (7 << 5) | 16);
}

TEST(DosFiles, WrittenFilesAreStampedWithTheMachinesClock) {
  DosBench b;
  Registers c = b.create("NEW.TXT");
  b.write(c.ax, "x");
  b.close(c.ax);
  auto f = b.findAll("NEW.TXT", 0);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].date, (46 << 9) | (12 << 5) | 22);  // 22 December 2026
  EXPECT_EQ(f[0].time, 10 << 11);
}

TEST(DosDirectories, DotDotNeverLeavesTheDrive) {
  DosBench b;
  std::filesystem::create_directories(b.dir / "sub/deeper");
  auto cd = [&](const std::string& p) { return b.callWithPath(0x3B, p); };
  auto cwd = [&] {
    Registers r;
    r.setAh(0x47);
    r.setDl(0);
    r.ds = DosBench::kScratch;
    r.si = 0x400;
    b.call(r);
    return b.mem().readAsciiz(DosBench::kScratch, 0x400, 64);
  };
  EXPECT_FALSE(cd("C:\\..\\..").carry());
  EXPECT_EQ(cwd(), "");
  EXPECT_FALSE(cd("sub\\DEEPER").carry());
  EXPECT_EQ(cwd(), "SUB\\DEEPER");
  EXPECT_FALSE(cd("..\\..\\..\\..").carry());
  EXPECT_EQ(cwd(), "");
  EXPECT_EQ(cd("NOWHERE").ax, doserr::kPathNotFound);
  // A path that climbs above the root lands inside the drive.
  b.dir.write("passwd", "inside");
  Registers o = b.open("..\\..\\..\\passwd");
  ASSERT_FALSE(o.carry());
  EXPECT_EQ(b.read(o.ax), "inside");
  EXPECT_EQ(b.call(0x19).al(), 2);
}

TEST(DosDirectories, TheCurrentDirectoryFollowsTheStartDirectory) {
  TempDir root;
  std::filesystem::create_directories(root / "work/long directory name");
  DosBench b([&](machine::PcSettings& s, const TempDir&) {
    s.dos.drives = {{'C', "/"}, {'E', root.path()}};
    s.dos.startDirectory = root / "work/long directory name";
  });
  EXPECT_EQ(b.call(0x19).al(), 4);
  Registers r;
  r.setAh(0x47);
  r.setDl(5);
  r.ds = DosBench::kScratch;
  r.si = 0x400;
  EXPECT_FALSE(b.call(r).carry());
  EXPECT_EQ(b.mem().readAsciiz(DosBench::kScratch, 0x400, 64), "WORK\\LONGDI~1");
  r.setDl(7);  // G: is not there
  Registers bad = b.call(r);
  EXPECT_TRUE(bad.carry());
  EXPECT_EQ(bad.ax, doserr::kInvalidDrive);
  Registers sel;
  sel.setAh(0x0E);
  sel.setDl(2);
  b.call(sel);
  EXPECT_EQ(b.call(0x19).al(), 2);
  sel.setDl(6);  // no such drive: stays
  b.call(sel);
  EXPECT_EQ(b.call(0x19).al(), 2);
}

TEST(DosDirectories, LinksLeadingOutOfTheDriveAreNotThere) {
  TempDir outside;
  outside.write("secret.txt", "no");
  DosBench b;
  std::filesystem::create_directory(b.dir / "sub");
  b.dir.write("sub/in.txt", "yes");
  std::filesystem::create_directory_symlink(outside.path(), b.dir / "out");
  std::filesystem::create_directory_symlink(b.dir / "sub", b.dir / "alias");
  auto names = byName(b.findAll("*.*", kEverything));
  EXPECT_FALSE(names.count("OUT"));
  EXPECT_TRUE(names.count("ALIAS"));
  EXPECT_EQ(b.open("OUT\\SECRET.TXT").ax, doserr::kPathNotFound);
  EXPECT_EQ(b.callWithPath(0x3B, "OUT").ax, doserr::kPathNotFound);
  Registers in = b.open("ALIAS\\IN.TXT");
  ASSERT_FALSE(in.carry());
  EXPECT_EQ(b.read(in.ax), "yes");
}

TEST(DosFiles, NamesTheHostShouldNotHoldAreRefused) {
  DosBench b;
  struct Case {
    std::string name;
    uint16_t error;
  } cases[] = {
      {"a+b.txt", doserr::kPathNotFound},
      {"a<b", doserr::kPathNotFound},
      {"caf\x82.txt", doserr::kAccessDenied},
      {"*.txt", doserr::kPathNotFound},
      {"NODIR\\x.txt", doserr::kPathNotFound},
  };
  for (const Case& c : cases) {
    Registers r = b.create(c.name);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(b.dir.path()), {}), 0);
}

// A name that is no 8.3 name but a valid host name is made exactly as
// typed, as the long-name functions of later DOS versions do, and listed
// under its alias afterwards; an 8.3 name is made in lower case; a name
// that cannot be a long one (a final dot, a blank, a byte above 127, a
// device's name) is refused as before.
TEST(DosFiles, LongNamesAreMadeAsTypedAndListedUnderTheirAliases) {
  DosBench b;
  const struct {
    const char* typed;
    const char* host;  // "" refused
  } cases[] = {
      {"weekly-plan.txt", "weekly-plan.txt"},
      {"verylongname.text", "verylongname.text"},
      {"Report.2027.Draft", "Report.2027.Draft"},
      {".profile-notes", ".profile-notes"},
      {"NOTES.TXT", "notes.txt"},
      {"notes.", "notes"},  // a final dot: no extension
      {"two words.txt", ""},
      {"caf\x82-menu.txt", ""},
  };
  for (const auto& c : cases) {
    Registers r = b.create(c.typed);
    if (*c.host == 0) {
      EXPECT_TRUE(r.carry()) << c.typed;
      continue;
    }
    ASSERT_FALSE(r.carry()) << c.typed;
    b.close(r.ax);
    EXPECT_TRUE(b.dir.exists(c.host)) << c.typed;
  }
  // A device keeps its name, whatever follows it.
  Registers device = b.create("con.weekly.txt");
  if (!device.carry()) b.close(device.ax);
  EXPECT_FALSE(b.dir.exists("con.weekly.txt"));
  // Long names never reach a shorter file by truncation: "weekly-p.txt"
  // stays untouched when "weekly-plan-2.txt" is made.
  b.dir.write("weekly-p.txt", "short");
  Registers other = b.create("weekly-plan-2.txt");
  ASSERT_FALSE(other.carry());
  b.close(other.ax);
  EXPECT_TRUE(b.dir.exists("weekly-plan-2.txt"));
  EXPECT_EQ(b.dir.read("weekly-p.txt"), "short");

  std::vector<std::string> listed;
  for (const machine::DosEntry& e : b.pc.dos.fileSystem().list(2, b.dir.path(), false)) listed.push_back(e.shortName);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "WEEKLY~1.TXT"), listed.end());
  // And renamed to a long name, a file takes that name on the host.
  Registers renamed = b.rename("NOTES.TXT", "meeting-notes.txt");
  EXPECT_FALSE(renamed.carry());
  EXPECT_TRUE(b.dir.exists("meeting-notes.txt"));
  EXPECT_FALSE(b.dir.exists("notes.txt"));
}

TEST(DosFiles, DevicesOpenByName) {
  DosBench b;
  Registers nul = b.open("NUL", 2);
  ASSERT_FALSE(nul.carry());
  EXPECT_EQ(b.write(nul.ax, "gone").ax, 4);
  EXPECT_FALSE(b.dir.exists("nul"));
  Registers con = b.open("CON", 1);
  Registers info;
  info.setAh(0x44);
  info.setAl(0x00);
  info.bx = con.ax;
  EXPECT_TRUE(b.call(info).dx & 0x80);
}

}  // namespace

namespace {

// A start directory deeper than DOS's 64 characters: a drive of its own is
// mapped onto it and made current, and a file saved there lands there.
TEST(DosDirectories, AStartDirectoryTooLongForDosGetsADriveOfItsOwn) {
  TempDir root;
  const std::string deep = "a123456/b123456/c123456/d123456/e123456/f123456/g123456/h123456/i123456";
  std::filesystem::create_directories(root / deep);
  DosBench b([&](machine::PcSettings& s, const TempDir&) {
    s.dos.drives = {{'C', root.path()}};
    s.dos.startDirectory = root / deep;
  });
  EXPECT_EQ(b.call(0x19).al(), 3);  // D:
  Registers c = b.create("SAVED.TXT");
  ASSERT_FALSE(c.carry());
  b.write(c.ax, "here");
  b.close(c.ax);
  EXPECT_EQ(root.read(deep + "/saved.txt"), "here");
  EXPECT_FALSE(std::filesystem::exists(root / "saved.txt"));
}

}  // namespace

namespace {

// Reads of a file are served from a block read ahead; what every call
// returns must be what a plain file gives, whatever the mix of reads of
// two handles on one file (reads of any size, 512 and 640 as the program
// asks, across the block's end), writes through either, seeks from each
// origin, cuts by a write of no bytes, a handle on another file written
// between, and the ready check.  A model of the file checks each answer.
TEST(DosFiles, ReadsAheadGiveWhatThePlainFileGives) {
  DosBench b;
  std::string model;
  for (int i = 0; model.size() < 200000; ++i) model += "line " + std::to_string(i) + " of the text\r\n";
  b.dir.write("big.txt", model);
  const uint16_t a = b.open("BIG.TXT", 0).ax, w = b.open("BIG.TXT", 2).ax;
  const uint16_t other = b.create("OTHER.TXT").ax;
  size_t at[2] = {0, 0};
  const uint16_t handle[2] = {a, w};
  uint32_t seed = 26;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  const uint16_t sizes[] = {512, 640, 1, 4095, 32768, 60000, 0};
  for (int step = 0; step < 4000; ++step) {
    const int h = int(next() % 2);
    const uint32_t op = next() % 20;
    SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
    if (op < 11) {
      const uint16_t n = op < 8 ? sizes[op % 2] : sizes[next() % 7];
      const std::string expected = at[h] < model.size() ? model.substr(at[h], n) : "";
      ASSERT_EQ(b.read(handle[h], n), expected);
      at[h] += expected.size();
    } else if (op < 13) {
      const std::string bytes = "<" + std::to_string(step) + ">";
      ASSERT_EQ(b.write(w, bytes).ax, bytes.size());
      if (model.size() < at[1]) model.resize(at[1], '\0');
      model.replace(at[1], std::min(bytes.size(), model.size() - at[1]), bytes);
      at[1] += bytes.size();
    } else if (op < 16) {
      const uint8_t origin = uint8_t(next() % 3);
      const int32_t offset = origin == 0 ? int32_t(next() % 210000) : int32_t(next() % 3000) - 1500;
      const int64_t target = (origin == 0 ? 0 : origin == 1 ? int64_t(at[h]) : int64_t(model.size())) + offset;
      if (target < 0) continue;
      Registers r = b.seek(handle[h], origin, offset);
      ASSERT_FALSE(r.carry());
      ASSERT_EQ(uint32_t(r.dx) << 16 | r.ax, uint32_t(target));
      at[h] = size_t(target);
    } else if (op == 16) {
      ASSERT_EQ(b.write(w, "").ax, 0);  // cut (or lengthened) here
      model.resize(at[1], '\0');
    } else if (op == 17) {
      b.write(other, "elsewhere\r\n");
    } else {
      Registers r;
      r.setAh(0x44);
      r.setAl(0x06);
      r.bx = handle[h];
      r = b.call(r);
      ASSERT_EQ(r.al(), at[h] < model.size() ? 0xFF : 0x00);
    }
  }
  b.close(a);
  b.close(w);
  b.close(other);
  EXPECT_EQ(b.dir.read("big.txt"), model);
}

// Another program's change to bytes already read ahead shows after a disk
// reset, which the resident kernel makes at every pop-up.
TEST(DosFiles, ADiskResetDropsWhatWasReadAhead) {
  DosBench b;
  b.dir.write("f.txt", std::string(4000, 'a'));
  const uint16_t h = b.open("F.TXT", 0).ax;
  EXPECT_EQ(b.read(h, 640), std::string(640, 'a'));
  {
    std::fstream f(b.dir / "f.txt", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(640);
    f << std::string(640, 'b');
  }
  b.call(0x0D);
  EXPECT_EQ(b.read(h, 640), std::string(640, 'b'));
  b.close(h);
}

}  // namespace
