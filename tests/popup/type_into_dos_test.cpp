#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "charset/text_setting.h"
#include "pc/hardware/event_source.h"
#include "pc/abi/key_stroke.h"
#include "tools/popup/type_into_dos.h"
#include "popup_fixture.h"
#include "support/case_name.h"

namespace popup_tests {
namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct CommandCase {
  const char* name;
  std::vector<std::string> text;
  int line;                       // the cursor line
  int blockStart, blockEnd;       // 0: no block marked
  int blockLeft, blockRight;
  std::string keys;               // what the interrupted program reads
  const char* batch;              // vx-temp.bat, nullptr when none is written
};

class TypeIntoDosTest : public PopUpTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TypeIntoDosTest, TypesTheLineOrTheBlock) {
  const CommandCase& c = GetParam();
  f.setText(c.text);
  p.editor.cursorLine = int16_t(c.line);
  p.editor.blockStartLine = int16_t(c.blockStart);
  p.editor.blockEndLine = int16_t(c.blockEnd);
  p.editor.blockLeftColumn = int16_t(c.blockLeft);
  p.editor.blockRightColumn = int16_t(c.blockRight);
  popup::typeIntoDos(p);
  EXPECT_EQ(keysWaiting(), c.keys);
  const std::filesystem::path batch = std::filesystem::path(f.scratch) / "vx-temp.bat";
  if (c.batch)
    EXPECT_EQ(fileText(batch), c.batch);
  else
    EXPECT_FALSE(std::filesystem::exists(batch));
  EXPECT_EQ(p.editor.blockStartLine, 0) << "the block marks are cleared";
  EXPECT_EQ(p.editor.blockRightColumn, 0);
  EXPECT_EQ(f.text(), std::vector<std::string>(c.text.begin(), c.text.end())) << "the text is untouched";
}

const CommandCase kCommandCases[] = {
    {"IndentedWordTypedWithItsReturn", {"   dir"}, 1, 0, 0, 0, 0, "dir\r", nullptr},
    {"ThreeBlanksEndTheCommand", {"dir   notes about it"}, 1, 0, 0, 0, 0, "dir\r", nullptr},
    {"TwoBlanksDoNot", {"dir  /w"}, 1, 0, 0, 0, 0, "dir  /w\r", nullptr},
    {"FourteenCharactersAndTheReturnFit", {"copy a.txt b.t"}, 1, 0, 0, 0, 0, "copy a.txt b.t\r", nullptr},
    {"FifteenCharactersGoThroughTheBatchFile", {"copy a.txt b.tx"}, 1, 0, 0, 0, 0, "vx-temp\r",
     "copy a.txt b.tx\r\n"},
    {"SixteenCharactersGoThroughTheBatchFile", {"copy a.txt c.txt"}, 1, 0, 0, 0, 0, "vx-temp\r",
     "copy a.txt c.txt\r\n"},
    {"TheCursorLineOfSeveral", {"first", "  type x.txt   # show it", "third"}, 2, 0, 0, 0, 0, "type x.txt\r",
     nullptr},
    {"ALineBlockOfTwoLinesMakesABatch", {"cd \\work", "dir", "rest"}, 3, 1, 2, 1, 80, "vx-temp\r",
     "cd \\work\r\ndir\r\n"},
    {"AShortColumnBlockOnOneLineIsTyped", {"xx dir yy"}, 1, 1, 1, 4, 6, "dir\r", nullptr},
    // Typed, they would act as keys (Ctrl-C, an escape sequence): through
    // the batch file they are text, resident or not.
    {"AShortLineWithAControlCharacterGoesThroughTheBatchFile", {"echo \x03x"}, 1, 0, 0, 0, 0, "vx-temp\r",
     "echo \x03x\r\n"},
    {"AShortLineWithAnEscapeGoesThroughTheBatchFile", {"echo \x1b[2J"}, 1, 0, 0, 0, 0, "vx-temp\r",
     "echo \x1b[2J\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypeIntoDosTest, ::testing::ValuesIn(kCommandCases),
                         testing_support::CaseName());

TEST_F(PopUpTest, ABatchFileThatCannotBeWrittenTypesNothingAndSaysSo) {
  std::filesystem::create_directory(std::filesystem::path(f.scratch) / "vx-temp.bat");  // in the way
  f.setText({"copy a.txt c.txt"});
  keys.type("x");
  popup::typeIntoDos(p);
  EXPECT_EQ(keysWaiting(), "");
  bool said = false;
  for (const auto& s : keys.waits()) said = said || s.row(25).find("vx-temp.bat could not be written") != std::string::npos;
  EXPECT_TRUE(said);
}

// Not resident, the program ends with the command; unsaved changes are asked about first.
class NotResident : public ::testing::Test, public PopUpRig {
 protected:
  NotResident() : PopUpRig({2026, 12, 22, 10, 0, 0, 0, 2}, false) {}
};

TEST_F(NotResident, AltFiveEndsTheProgramWithTheKeysWaiting) {
  f.setText({"dir"});
  try {
    popup::typeIntoDos(p);
    ADD_FAILURE() << "the program went on";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(keysWaiting(), "dir\r");
}

TEST_F(NotResident, UnsavedChangesAreAskedAboutAndOnlyYesLeaves) {
  f.setText({"dir"});
  p.editor.fileChanged = true;
  keys.type("n");
  popup::typeIntoDos(p);
  EXPECT_EQ(keysWaiting(), "");
  EXPECT_EQ(p.editor.blockStartLine, 0);
  bool asked = false;
  for (const auto& s : keys.waits()) asked = asked || s.row(25).find("Quit without saving? (y/N)") != std::string::npos;
  EXPECT_TRUE(asked);

  keys.type("y");
  EXPECT_THROW(popup::typeIntoDos(p), machine::ProgramExit);
  EXPECT_EQ(keysWaiting(), "dir\r");
}

// The batch file is a new text: under a UTF-8 host, UTF-8 with LF line
// ends, which the shell runs as written.
TEST(TypeIntoDosForm, TheBatchFileTakesTheHostsFormOfNewTexts) {
  machine::PcSettings settings;
  settings.dos.text = charset::TextSetting{true, true};
  testing_support::ProgramFixture f({2026, 12, 22, 10, 0, 0, 0, 2}, settings, "/M");
  commands::startUp(f.program);
  f.setText({"echo caf\x82 \xDA\xC4\xBF", "ls"});
  core::EditorState& e = f.program.editor;
  e.blockStartLine = 1;
  e.blockEndLine = 2;
  e.blockLeftColumn = 1;
  e.blockRightColumn = 80;
  popup::typeIntoDos(f.program);
  EXPECT_EQ(fileText(std::filesystem::path(f.scratch) / "vx-temp.bat"),
            "echo caf\xC3\xA9 \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\nls\n");
}

}  // namespace
}  // namespace popup_tests
