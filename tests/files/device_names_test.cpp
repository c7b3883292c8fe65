#include <gtest/gtest.h>

#include "tools/files/dos_name_check.h"
#include "tools/files/file_load.h"
#include "files/files_fixture.h"
#include "platform/files.h"

namespace {

using files_tests::FilesTest;

TEST_F(FilesTest, DevicesAndBytesTheDrivesRefuseAreNoFileNames) {
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"NOTES.TXT", true},     {"C:\\WORK\\CON.TXT", false}, {"nul.txt", false}, {"AUX", false},
      {"com1.txt", false},     {"LPT1", false},              {"PRN.DOC", false}, {"CONSOLE.TXT", true},
      {"NUL~1.TXT", true},     {"caf\xe9.txt", false},
      // Long names the drives make as typed.
      {"weekly-plan.txt", true}, {"C:\\WORK\\weekly-plan.txt", true}, {"two words.txt", false},
      {"con.weekly.txt", false}, {"notes.", true},
  };
  for (const auto& c : cases) EXPECT_EQ(files::isValidFileName(p, c.path), c.valid) << c.path;
}

// Host files named like devices are listed under aliases that reach them.
TEST_F(FilesTest, AHostFileNamedLikeADeviceIsReachedThroughItsAlias) {
  writeFile("nul.txt", "kept\r\n");
  platform::FoundEntry found;
  ASSERT_EQ(p.platform.files.findFirst("*.*", 0, found), 0);
  EXPECT_EQ(found.name, "NUL~1.TXT");
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "NUL~1.TXT"); }).has_value());
  EXPECT_EQ(line(1), "kept");
}

// A device never stands in for a file: loading CON.TXT does not read the
// keyboard, saving as CON.TXT or NUL.TXT does not report success.
TEST_F(FilesTest, LoadingOrSavingADeviceNameIsABadFileName) {
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "CON.TXT"); }).has_value());
  EXPECT_TRUE(shownAt(25, 25, "Bad file name"));

  for (const char* name : {"C:\\CON.TXT", "C:\\NUL.TXT"}) {
    setText({"text"});
    p.editor.fileChanged = true;
    p.editor.fileName = name;
    keys.alt('x').enter().type("x").escape();
    EXPECT_FALSE(runMainLoop().has_value());
    EXPECT_TRUE(shownAt(25, 25, "Bad file name")) << name;
    EXPECT_EQ(line(1), "text") << name;
  }
  EXPECT_TRUE(directoryNames().empty());
}

}  // namespace

namespace {

// "Path not found" names the path that failed, not the last file looked up
// by another command.
TEST_F(FilesTest, PathNotFoundNamesThePathThatFailed) {
  writeFile("VELDRIX.HLP", "help\r\n");
  keys.alt('h').enter();
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_FALSE(call([&] { files::loadTextFile(p, "C:\\NOPE\\X.TXT"); }).has_value());
  EXPECT_TRUE(shownAt(25, 25, "Path not found: C:\\NOPE\\X.TXT"));
}

}  // namespace
