#include <filesystem>
#include <string>

#include "files_fixture.h"
#include "screen/status_line.h"
#include "tools/files/file_load.h"
#include "tools/files/name_field.h"

namespace files_tests {
namespace {

// The status row of a fresh start, with its file field of 27 columns
// (48 to 74).
const std::string kNoNameRow = "EOF:001  Row:001  Col:001  Mar:001 080   File: <NO NAME>                  WI    ";

class FileFieldTest : public FilesTest {
 protected:
  // Puts a file at a DOS path below C:\ and loads it, its name shown as
  // every loading command shows it.
  void load(const std::string& folders, const std::string& name, const std::string& dosPath) {
    std::filesystem::create_directories(drive.path() / folders);
    writeFile(folders + "/" + name, "text\r\n");
    ASSERT_FALSE(call([&] {
                   files::loadTextFile(p, dosPath);
                   files::showNameField(p, p.editor.fileName.view());
                 }).has_value());
    ASSERT_EQ(p.editor.fileName.view(), dosPath);
  }
  // The field as the next status-line update writes it.
  std::string field() { return std::string(screen::statusLine(p).view().substr(47, 27)); }
};

// A name that fills the field leaves nothing behind once the text is
// cleared: the row is the fresh one again.
TEST_F(FileFieldTest, ANameOfAllTwentySevenColumnsIsClearedWhole) {
  load("folder/subfold", "notes.txt", "C:\\FOLDER\\SUBFOLD\\NOTES.TXT");
  EXPECT_EQ(field(), "C:\\FOLDER\\SUBFOLD\\NOTES.TXT");
  keys.alt('c');
  ASSERT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(p.editor.fileName.view(), "");
  EXPECT_EQ(screen().cells(25, 1, 80), kNoNameRow);
}

// A path longer than the field keeps its file's name in view: ".." and the
// last 25 characters.
TEST_F(FileFieldTest, ALongerPathShowsItsEndAfterTwoDots) {
  struct Case {
    const char* folders;
    const char* name;
    const char* dosPath;
    const char* field;
  };
  const Case cases[] = {
      {"folder/subfold", "notes1.txt", "C:\\FOLDER\\SUBFOLD\\NOTES1.TXT", "..FOLDER\\SUBFOLD\\NOTES1.TXT"},
      {"projects/veldrix/calendar/note", "todo.txt", "C:\\PROJECTS\\VELDRIX\\CALENDAR\\NOTE\\TODO.TXT",
       "..IX\\CALENDAR\\NOTE\\TODO.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dosPath);
    load(c.folders, c.name, c.dosPath);
    EXPECT_EQ(field(), c.field);
    // The marks after the field stay where they are.
    EXPECT_EQ(screen::statusLine(p).view().substr(74, 2), "WI");
  }
}

}  // namespace
}  // namespace files_tests
