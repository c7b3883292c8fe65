#include <string>
#include <vector>

#include "tools/files/file_load.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

// An appointment line with keys recorded by Alt-0 goes through its own
// file unchanged: saved by the quit dialogue, loaded again.
class KeystrokeLineTest : public FilesTest {};

TEST_F(KeystrokeLineTest, SurvivesSavingAndLoadingAgain) {
  const std::vector<std::string> keyTexts = {
      std::string("dir\r"),
      std::string("cd \\\r") + '\0' + char(59),           // Enter, then F1
      std::string("a\tb") + '\0' + char(13) + "x\r",      // a tab key, a scan code that looks like CR
      std::string(1, '\0') + char(26) + '\0' + char(10),  // scan codes that look like Ctrl-Z and LF
  };
  std::vector<std::string> lines;
  for (const std::string& k : keyTexts) lines.push_back("03/15/89 14:00 stuff:" + k);
  lines.push_back("after the keys");
  setText(lines);
  p.editor.fileName = "C:\\APPT.CAL";
  p.editor.fileChanged = true;
  keys.alt('x').enter().type("n");  // save as APPT.CAL, stay
  EXPECT_FALSE(runMainLoop().has_value());
  ASSERT_TRUE(fileExists("appt.cal"));
  setText({});
  EXPECT_FALSE(call([&] { files::loadTextFile(p, "C:\\APPT.CAL"); }).has_value());
  ASSERT_EQ(p.text.lineCount, int(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(line(int(i) + 1), lines[i]) << i;
}

}  // namespace
}  // namespace files_tests
