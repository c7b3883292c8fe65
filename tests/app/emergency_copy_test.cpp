#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/emergency_copy.h"
#include "charset/text_setting.h"
#include "core/editor_state.h"
#include "core/program.h"
#include "core/text_buffer.h"
#include "host/shell/shell_ended.h"
#include "shell/shell_rig.h"

namespace {

using shell_testing::ShellRig;
using shell_testing::TemporaryDirectory;

using testing_support::fileContents;
std::string contents(const std::string& path) { return fileContents(path); }

void putText(core::Program& p, const char* fileName, bool changed) {
  auto& text = p.data.get<core::TextBuffer>();
  for (int i = 0; i < core::TextBuffer::kLines; ++i) text.blankLine(i);
  text.setLine(1, "first line");
  text.setLine(2, "");
  text.setLine(3, "   third");
  text.lineCount = 3;
  auto& state = p.data.get<core::EditorState>();
  state.fileName = fileName;
  state.fileChanged = changed;
}

// The copy is a new text: in the host's form of new texts.
TEST(EmergencyCopy, IsWrittenInTheFormOfNewTexts) {
  ShellRig rig;
  putText(rig.program, "", true);
  rig.program.data.get<core::TextBuffer>().setLine(2, "caf\x82 \xDA\xC4\xBF");
  EXPECT_EQ(app::emergencyText(rig.program, charset::TextSetting{true, true}),
            "first line\ncaf\xC3\xA9 \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n   third\n");
  EXPECT_EQ(app::emergencyText(rig.program, charset::TextSetting{true, false}),
            "first line\r\ncaf\x82 \xDA\xC4\xBF\r\n   third\r\n");
}

TEST(EmergencyCopy, GoesBesideItsFileOrHomeAndNeverOverAFile) {
  struct Case {
    const char* fileName;     // DOS name of the text's file
    bool changed;
    const char* existing;     // a file already there, or ""
    bool fileDirWritable;
    const char* expected;     // relative to the test directory, "" none
  };
  const Case cases[] = {
      {"C:\\NOTES.TXT", true, "", true, "c/notes.txt.save"},
      {"C:\\NOTES.TXT", true, "c/notes.txt.save", true, "c/notes.txt-1.save"},
      {"", true, "", true, "home/veldrix.save"},
      {"", true, "home/veldrix.save", true, "home/veldrix-1.save"},
      {"C:\\NOTES.TXT", true, "", false, "home/veldrix.save"},
      {"C:\\NOTES.TXT", false, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + " " + c.expected);
    ShellRig rig;
    std::string base = rig.dir.path();
    std::filesystem::create_directories(base + "/home");
    std::ofstream(base + "/c/notes.txt") << "old\r\n";
    if (*c.existing) std::ofstream(base + "/" + c.existing) << "keep me";
    if (!c.fileDirWritable) chmod((base + "/c").c_str(), 0500);
    putText(rig.program, c.fileName, c.changed);
    bool asRoot = geteuid() == 0;
    auto path = app::writeEmergencyCopy(rig.program, rig.pc.dos, (base + "/home").c_str());
    chmod((base + "/c").c_str(), 0700);
    if (!c.fileDirWritable && asRoot) continue;  // root writes anywhere
    if (!*c.expected) {
      EXPECT_FALSE(path);
      continue;
    }
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, base + "/" + c.expected);
    EXPECT_EQ(contents(*path), "first line\r\n\r\n   third\r\n");
    struct stat st{};
    stat(path->c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (*c.existing) {
      EXPECT_EQ(contents(base + "/" + c.existing), "keep me");
    }
  }
}

// The whole road: the shell exits while the program sleeps with changed
// text swapped out; the copy is written from the program's own memory.
TEST(EmergencyCopy, ShellExitWithUnsavedTextWritesTheFile) {
  std::optional<std::string> written;
  std::optional<ShellRig> rig;
  ShellRig::Options o;
  TemporaryDirectory home;
  o.onSessionEnd = [&] { written = app::writeEmergencyCopy(rig->program, rig->pc.dos, home.path().c_str()); };
  rig.emplace(o);
  rig->beforeInstall = [&] { putText(rig->program, "C:\\LETTER.TXT", true); };
  rig->goResident();
  ASSERT_TRUE(rig->runUntilShown("$"));
  rig->terminal.type("exit\r");
  EXPECT_THROW(rig->runUntil([] { return false; }), shell::ShellEnded);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, rig->dir.path() + "/c/letter.txt.save");
  EXPECT_EQ(contents(*written), "first line\r\n\r\n   third\r\n");
}

}  // namespace
