#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/dos_bench.h"
#include "pc/dos/private_files.h"
#include "support/other_user.h"

namespace {

using dos_tests::DosBench;
namespace fs = std::filesystem;

// The batch file in a folder another user may write: a link, another
// user's file or a second name of somebody's file is never written; the
// user's own file is replaced by a new one of the user's alone.
TEST(PrivateFiles, TheBatchFileIsNeverWrittenThroughALinkOrIntoAnotherUsersFile) {
  testing_support::OtherUser other("vxother");
  if (!other.uid()) GTEST_SKIP() << "needs root for a second user";
  struct Case {
    const char* what;
    std::function<void(const fs::path& batch, const fs::path& victim)> plant;
    bool written;
  };
  const uid_t uid = *other.uid();
  const Case cases[] = {
      {"a symbolic link", [](const fs::path& b, const fs::path& v) { fs::create_symlink(v, b); }, false},
      {"a hard link", [](const fs::path& b, const fs::path& v) { fs::create_hard_link(v, b); }, false},
      {"another user's world-writable file",
       [uid](const fs::path& b, const fs::path&) {
         std::ofstream(b) << "theirs\n";
         ::chmod(b.c_str(), 0666);
         ASSERT_EQ(::chown(b.c_str(), uid, uid), 0);
       },
       false},
      {"the user's own file", [](const fs::path& b, const fs::path&) { std::ofstream(b) << "old\n"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DosBench b;
    b.dir.write("victim", "the victim's own");
    ::chmod((b.dir / "victim").c_str(), 0600);
    c.plant(b.dir / "vx-temp.bat", b.dir / "victim");
    const bool saved = b.save("VX-TEMP.BAT", "echo typed\r\n");
    EXPECT_EQ(saved, c.written);
    EXPECT_EQ(b.dir.read("victim"), "the victim's own");
    if (c.written) {
      EXPECT_EQ(b.dir.read("vx-temp.bat"), "echo typed\r\n");
      struct stat st {};
      ASSERT_EQ(::lstat((b.dir / "vx-temp.bat").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
  }
}

// A swap file the run made is written and read only while it is still
// that file: replaced by a link, or by another file, it is refused.
TEST(PrivateFiles, ASwapFileReplacedSinceTheRunWroteItIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& swap, const fs::path& victim)> replace;
  };
  const Case cases[] = {
      {"a symbolic link", [](const fs::path& s, const fs::path& v) { fs::remove(s); fs::create_symlink(v, s); }},
      {"another file", [](const fs::path& s, const fs::path&) { fs::remove(s); std::ofstream(s) << "planted"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DosBench b;
    b.dir.write("victim", "the victim's own");
    ASSERT_TRUE(b.save("SR00", "image one"));
    ASSERT_TRUE(b.save("SR00", "image two")) << "the run's own file is written again";
    c.replace(b.dir / "sr00", b.dir / "victim");
    EXPECT_FALSE(b.save("SR00", "image three"));
    EXPECT_TRUE(b.open("SR00").carry()) << "nor read";
    EXPECT_EQ(b.dir.read("victim"), "the victim's own");
  }
}

// What the program wrote is handed over from the file itself as it closes.
TEST(PrivateFiles, TheWrittenFileIsHandedOverOpen) {
  DosBench b;
  std::string seen;
  b.pc.dos.fileSystem().privateFiles().onWritten([&](const std::string& path, int fd) {
    char buf[64] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    seen = path.substr(path.find_last_of('/') + 1) + ":" + std::string(buf, size_t(n > 0 ? n : 0));
  });
  ASSERT_TRUE(b.save("VX-TEMP.BAT", "echo one\r\n"));
  EXPECT_EQ(seen, "vx-temp.bat:echo one\r\n");
  seen.clear();
  ASSERT_TRUE(b.save("OTHER.BAT", "echo two\r\n"));
  EXPECT_EQ(seen, "") << "only the private files";
}

}  // namespace
