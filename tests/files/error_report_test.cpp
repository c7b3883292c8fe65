#include <string>
#include <vector>

#include "core/run_mode.h"
#include "tools/errors/error_report.h"
#include "tools/files/file_load.h"
#include "files_fixture.h"
#include "pc/abi/dos_errors.h"

namespace files_tests {
namespace {

using errors::ErrorKind;

TEST(ErrorKinds, DosErrorsMapToTheReportsKinds) {
  namespace e = machine::doserr;
  const std::vector<std::pair<uint16_t, ErrorKind>> cases = {
      {e::kFileNotFound, ErrorKind::FileNotFound},    {e::kNoMoreFiles, ErrorKind::FileNotFound},
      {e::kPathNotFound, ErrorKind::PathNotFound},    {e::kInvalidDrive, ErrorKind::PathNotFound},
      {e::kAccessDenied, ErrorKind::WriteProtected},  {e::kWriteProtect, ErrorKind::WriteProtected},
      {e::kNotReady, ErrorKind::DriveNotReady},       {e::kDiskFull, ErrorKind::DiskFull},
      {e::kNotEnoughMemory, ErrorKind::OutOfMemory},  {e::kInvalidHandle, ErrorKind::BadFileNumber},
      {23, ErrorKind::MediaError} /* CRC */,          {27, ErrorKind::MediaError} /* sector */};
  for (auto [dos, kind] : cases) EXPECT_EQ(int(errors::errorKindForDosError(dos)), int(kind)) << dos;
}

class ErrorReportTest : public FilesTest {};

TEST_F(ErrorReportTest, TheMessagesOfTheKinds) {
  errors::ErrorReportState& s = errors::errorReportState(p);
  s.loadFileName = "C:\\NOTES.TXT";
  s.lookupDir = "C:\\TOOLS\\";
  s.lookupName = "VELDRIX.HLP";
  const std::vector<std::pair<ErrorKind, std::string>> cases = {
      {ErrorKind::BadFileName, "Bad file name"},
      {ErrorKind::DiskFull, "Disk full"},
      {ErrorKind::MediaError, "Disk media error"},
      {ErrorKind::DriveNotReady, "Drive not ready"},
      {ErrorKind::FileNotFound, "C:\\NOTES.TXT not found"},
      {ErrorKind::OutOfMemory, "Out of memory"},
      {ErrorKind::OutOfTextMemory, "Out of memory"},
      {ErrorKind::PathNotFound, "Path not found: C:\\TOOLS\\VELDRIX.HLP"},
      {ErrorKind::WriteProtected, "Disk/file write-protected"},
      {ErrorKind::BadFileNumber, "Bad file name: VELDRIX.HLP"},
      {ErrorKind(58), "Error number 58 in line number 6000 "},
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(errors::errorMessage(p, kind, 6000), text);
}

TEST_F(ErrorReportTest, EscapeAtAReportEndsAProgramThatIsNotResident) {
  keys.escape();
  EXPECT_EQ(call([&] { files::loadTextFile(p, "C:\\NOPE.TXT"); }), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen().row(r), "");
}

class DiskFullTest : public FilesTest {
 protected:
  DiskFullTest() : FilesTest([](machine::DriveSetting& d) { d.fullAfterBytes = 100; }) {}
};

TEST_F(DiskFullTest, DiskFullWhileSavingKeepsTheOldFileAndLeadsToTheQuitDialogue) {
  writeFile("text.txt", "old contents\r\n");
  std::vector<std::string> lines(40, "a line of text that fills the disk");
  setText(lines);
  p.editor.fileName = "C:\\TEXT.TXT";
  p.editor.fileChanged = true;
  keys.alt('x').enter().type("x").escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, 25, "Disk full"));
  // Any key: the quit dialogue from its beginning.
  const std::string saveAs = "Save file as C:\\TEXT.TXT (Y/n/c) ";
  int asked = 0;
  for (const ScreenShot& s : keys.waits())
    if (s.cells(25, 41 - int(saveAs.size()) / 2, 40 - int(saveAs.size()) / 2 + int(saveAs.size())) == saveAs) ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(readFile("text.txt"), "old contents\r\n");
  EXPECT_TRUE(p.editor.fileChanged);
  EXPECT_EQ(line(40), "a line of text that fills the disk");
  std::vector<std::string> names = directoryNames();
  EXPECT_EQ(names, std::vector<std::string>{"text.txt"});  // no temporary left behind
}

class WriteProtectedTest : public FilesTest {
 protected:
  WriteProtectedTest() : FilesTest([](machine::DriveSetting& d) { d.readOnly = true; }) {}
};

TEST_F(WriteProtectedTest, SavingOnAWriteProtectedDiskIsReported) {
  setText({"text"});
  p.editor.fileName = "C:\\TEXT.TXT";
  keys.alt('x').enter().type("x").escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, 25, "Disk/file write-protected"));
  EXPECT_FALSE(fileExists("text.txt"));
}

TEST_F(ErrorReportTest, AppendingToAnUnnamedTextReportsABadFileName) {
  setText({"one", "two"});
  keys.alt('n').type("a").type("x").escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, 25, "Bad file name"));
  // Then the quit dialogue: the text has no name, so it asks for one.
  EXPECT_TRUE(shownAt(25, 26, "File name to use: "));
  EXPECT_EQ(line(2), "two");
  EXPECT_TRUE(directoryNames().empty());
}

// The failed save abandons the append: the quit dialogue's save is a whole
// save again, which offers to leave, and later saves and loads replace.
TEST_F(ErrorReportTest, AFailedAppendLeavesAppendingOff) {
  setText({"one", "two"});
  keys.alt('n').type("a").type("x").type("C:\\TWO.TXT").enter().type("n");
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_EQ(readFile("two.txt"), "one\r\ntwo\r\n");
  const std::string exit = "Exit Veldrix? (Y/n) ";
  EXPECT_TRUE(shownAt(25, 41 - int(exit.size()) / 2, exit));
  EXPECT_FALSE(p.editor.appendMode);
}

TEST_F(ErrorReportTest, EscapeAtAFailedAppendLeavesAppendingOff) {
  p.data.get<core::RunMode>().resident = true;
  setText({"one", "two"});
  keys.alt('n').type("a").escape();
  EXPECT_FALSE(runMainLoop().has_value());
  EXPECT_TRUE(shownAt(25, 25, "Bad file name"));
  EXPECT_FALSE(p.editor.appendMode);
}

}  // namespace
}  // namespace files_tests
