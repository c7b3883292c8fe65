/*
 * Checks the file list's move, rename, delete and change-directory commands against real
 * directories on the host. Each test first builds its files and queues the whole key script, and
 * only then calls openList(), which plays the keys. Afterwards it compares three things: the files
 * on the host, the lines left in the list, and the screens recorded at each wait for a key. The
 * helpers search those recorded screens, because a question is gone from row 25 by the time the
 * script has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/line_buffer.h"
#include "list_fixture.h"

namespace filemanager_tests {
namespace {

namespace fs = std::filesystem;

// Whether a directory holds a name, compared without case as DOS does.
bool holds(const fs::path& dir, std::string name) {
  // The characters go through unsigned char because tolower is undefined for negative values,
  // which a plain char above 127 can have. The name is passed by value, so it can be changed here.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == name) return true;
  }
  return false;
}

// The screen at the first wait whose row 25 shows text.
std::optional<testing_support::ScreenShot> firstScreenWith(ListFixture& f, const std::string& text) {
  // Goes from the oldest wait to the newest, so a question is found as it first appeared, before
  // an answer was typed into its field.
  for (const auto& s : f.program().host.waits())
    if (s.row(25).find(text) != std::string::npos) return s;
  return std::nullopt;
}

// How many times row 25 came to show text (typing into a field changes the
// screen without asking again).
int timesAsked(ListFixture& f, const std::string& text) {
  // Only the step from not shown to shown counts. A question that stays up through ten keys is
  // counted once; one that gives way to an error message and returns is counted twice.
  int n = 0;
  bool before = false;
  for (const auto& s : f.program().host.waits()) {
    bool now = s.row(25).find(text) != std::string::npos;
    n += now && !before;
    before = now;
  }
  return n;
}

// The screen's cursor column, 1-based as the program counts.
int cursorColumn(const testing_support::ScreenShot& s) { return s.cursor.column + 1; }

TEST(MoveEntry, MovesTheFileToAnotherDirectoryOfTheDrive) {
  ListFixture f;
  f.file("WORK/NOTES.TXT", "notes");
  f.file("WORK/OTHER.TXT", "other");
  f.directory("ARCHIVE");
  f.startIn("WORK");
  // The question already ends in "C:\", so the answer is the rest of the path from the root of the
  // drive.
  f.script().alt('m').type("ARCHIVE\r");
  f.openList();
  auto s = firstScreenWith(f, "Move C:\\WORK\\NOTES.TXT to: C:\\");
  // ASSERT stops the test here when the question never appeared; the lines below read the optional
  // and need it filled.
  ASSERT_TRUE(s);
  // The question is 30 characters long and starts in column 15, so it ends in column 44 and the
  // answer begins in column 45.
  EXPECT_EQ(s->cells(25, 15, 44), "Move C:\\WORK\\NOTES.TXT to: C:\\");
  EXPECT_EQ(cursorColumn(*s), 45);
  EXPECT_TRUE(holds(f.host("ARCHIVE"), "NOTES.TXT"));
  EXPECT_FALSE(holds(f.host("WORK"), "NOTES.TXT"));
  // Its line left the list (into the line buffer); the cursor kept its number.
  EXPECT_EQ(f.program().program.text.lineCount, 1);
  // The list pads a name to eight columns before the dot, which is why OTHER.TXT appears with
  // blanks in the middle.
  EXPECT_EQ(f.line(1).substr(0, 12), "OTHER   .TXT");
  EXPECT_EQ(f.program().program.editor.cursorLine, 1);
  EXPECT_EQ(editor::lineBuffer(f.program().program).slot(1).substr(0, 12), "NOTES   .TXT");
}

TEST(MoveEntry, RefusedMoveIsReportedAndAskedAgain) {
  ListFixture f;
  f.file("NOTES.TXT", "notes");
  // After the failed move, Enter clears the report and Escape leaves the question that comes back.
  // Without these two keys the second question could not be seen and closed.
  f.script().alt('m').type("NOWHERE\r").enter().escape();
  f.openList();
  EXPECT_EQ(timesAsked(f, "Move C:\\NOTES.TXT to: C:\\"), 2);
  EXPECT_TRUE(holds(f.root, "NOTES.TXT"));
  EXPECT_EQ(f.program().program.text.lineCount, 1);
}

// Moving an entry into the directory it is in moves nothing: it stays
// listed, and the file is where it was.
TEST(MoveEntry, IntoItsOwnDirectoryTheEntryStays) {
  ListFixture f;
  f.file("WORK/NOTES.TXT", "notes");
  f.startIn("WORK");
  // The answer is completed to C:\WORK, the directory the file is already in.
  f.script().alt('m').type("WORK\r");
  f.openList();
  EXPECT_TRUE(holds(f.host("WORK"), "NOTES.TXT"));
  EXPECT_EQ(f.program().program.text.lineCount, 1);
  EXPECT_EQ(f.line(1).substr(0, 12), "NOTES   .TXT");
}

TEST(RenameEntry, NewNameStandsAsTypedInTheNameColumns) {
  ListFixture f;
  f.file("WORK/NOTES.TXT", "notes");
  f.file("WORK/ZEBRA", "z");
  f.startIn("WORK");
  f.script().alt('r').type("TEXT.DOC\r");
  f.openList();
  auto s = firstScreenWith(f, "Rename C:\\WORK\\NOTES.TXT to: C:\\WORK\\");
  ASSERT_TRUE(s);
  // The question ends with the file's own directory, so only the new name is typed. Its 37
  // characters fill columns 15 to 51.
  EXPECT_EQ(s->cells(25, 15, 51), "Rename C:\\WORK\\NOTES.TXT to: C:\\WORK\\");
  EXPECT_EQ(cursorColumn(*s), 52);
  EXPECT_TRUE(holds(f.host("WORK"), "TEXT.DOC"));
  EXPECT_FALSE(holds(f.host("WORK"), "NOTES.TXT"));
  // The name is written as typed, with the blanks at the end, not in the padded form "TEXT
  // .DOC" that a fresh listing would give.
  EXPECT_EQ(f.line(1).substr(0, 12), "TEXT.DOC    ");
  EXPECT_EQ(f.line(1).substr(15, 8), f.line(2).substr(15, 8));  // the rest of the line stays
  EXPECT_EQ(f.program().program.text.lineCount, 2);
}

// A long name is given to the host file exactly as typed; the line then
// shows the alias the file is listed under, by which it is reached again.
TEST(RenameEntry, ALongNameIsMadeAsTypedAndShownAsItsAlias) {
  ListFixture f;
  f.file("WORK/NOTES.TXT", "notes");
  f.startIn("WORK");
  // The second rename starts from the line the first one left behind, so it succeeds only if the
  // alias shown there leads to the file with the long name.
  f.script().alt('r').type("meeting-notes.txt\r").alt('r').type("weekly-plan.txt\r");
  f.openList();
  EXPECT_TRUE(fs::exists(f.host("WORK") / "weekly-plan.txt"));
  EXPECT_FALSE(fs::exists(f.host("WORK") / "meeting-notes.txt"));
  EXPECT_FALSE(holds(f.host("WORK"), "NOTES.TXT"));
  // The alias keeps the first six letters in capitals, then ~1 and the extension.
  EXPECT_EQ(f.line(1).substr(0, 12), "WEEKLY~1.TXT");
}

TEST(RenameEntry, EmptyAnswerOrEscapeChangesNothing) {
  // Each answer gets a fixture of its own, so one case cannot affect the next. The second types a
  // full name before Escape, to show that text already entered is thrown away.
  for (std::string keys : {std::string("\r"), std::string("NEW.TXT\x1b")}) {
    ListFixture f;
    f.file("NOTES.TXT");
    f.script().alt('r').type(keys);
    f.openList();
    EXPECT_TRUE(holds(f.root, "NOTES.TXT")) << keys;
    EXPECT_EQ(f.line(1).substr(0, 12), "NOTES   .TXT") << keys;
  }
}

// A question that would leave the answer too little room moves left and
// loses its start.
TEST(RenameEntry, LongQuestionLeavesTwentyColumnsForTheAnswer) {
  ListFixture f;
  f.file("AAAAAAAA/BBBBBBBB/CCCCCCCC/NOTES.TXT");
  f.startIn("AAAAAAAA/BBBBBBBB/CCCCCCCC");
  f.script().alt('r').type("NEW.TXT\r");
  f.openList();
  const std::string dir = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\";
  const std::string question = "Rename " + dir + "NOTES.TXT to: " + dir;
  // The whole question is 81 characters: 7 for "Rename ", 30 for each directory, 9 for the file
  // name and 5 for " to: ". Row 25 has 80 columns and 20 are kept for the answer, so the last 60
  // characters are shown and the first 21 are lost.
  auto s = firstScreenWith(f, question.substr(question.size() - 60));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cells(25, 1, 60), question.substr(question.size() - 60));
  EXPECT_EQ(cursorColumn(*s), 61);
  EXPECT_TRUE(holds(f.host("AAAAAAAA/BBBBBBBB/CCCCCCCC"), "NEW.TXT"));
}

// `answer` is the single key given to the question, and `deleted` tells whether the file should
// then be gone.
struct DeleteCase {
  std::string answer;
  bool deleted;
};

class DeleteEntry : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteEntry, OnlyNOrEscapeKeepTheFile) {
  ListFixture f;
  f.file("NOTES.TXT");
  f.file("ZEBRA");
  f.script().alt('d').type(GetParam().answer);
  f.openList();
  auto s = firstScreenWith(f, "Delete C:\\NOTES.TXT? (Y/n)");
  ASSERT_TRUE(s);
  // The 27 characters include the blank after the bracket, so the question covers columns 20 to
  // 46.
  EXPECT_EQ(s->cells(25, 20, 46), "Delete C:\\NOTES.TXT? (Y/n) ");
  EXPECT_EQ(holds(f.root, "NOTES.TXT"), !GetParam().deleted);
  EXPECT_EQ(f.program().program.text.lineCount, GetParam().deleted ? 1 : 2);
  EXPECT_EQ(f.line(1).substr(0, 5), GetParam().deleted ? "ZEBRA" : "NOTES");
}

// Yes is the default: Enter and even an unrelated key such as x delete the file. Only n, N and
// Escape keep it.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteEntry,
                         ::testing::Values(DeleteCase{"\r", true}, DeleteCase{"y", true}, DeleteCase{"Y", true},
                                           DeleteCase{"x", true}, DeleteCase{"n", false}, DeleteCase{"N", false},
                                           DeleteCase{"\x1b", false}));

// The delete question takes one key and no typed answer: it stands at
// column 20 whenever it fits on row 25, and only a longer one moves left,
// as far as it must and whole.
struct DeleteColumnCase {
  std::string directory;
  int column;
};

class DeleteQuestionColumn : public ::testing::TestWithParam<DeleteColumnCase> {};

TEST_P(DeleteQuestionColumn, StandsAtColumnTwentyWhenItFits) {
  ListFixture f;
  f.file(GetParam().directory + "/NOTES.TXT");
  f.startIn(GetParam().directory);
  f.script().alt('d').escape();
  f.openList();
  std::string dir = "C:\\" + GetParam().directory + "\\";
  // The parameter uses the host's slashes to create the directories, while the question shows DOS
  // backslashes.
  std::replace(dir.begin(), dir.end(), '/', '\\');
  const std::string question = "Delete " + dir + "NOTES.TXT? (Y/n) ";
  // The search leaves out the closing blank because row() gives the row without the blanks at its
  // end. The cells() check below does include it.
  auto s = firstScreenWith(f, question.substr(0, question.size() - 1));
  ASSERT_TRUE(s);
  const int c = GetParam().column;
  EXPECT_EQ(s->cells(25, c, c + int(question.size()) - 1), question);
  // Nothing may stand to the left of the question, which also shows that its start was not cut
  // off.
  EXPECT_EQ(s->cells(25, 1, c - 1), std::string(size_t(c - 1), ' '));
}

// Starting at column 20, a question of 63 characters would end in column 82. It moves left by just
// two columns, so that it ends in column 80.
INSTANTIATE_TEST_SUITE_P(Lengths, DeleteQuestionColumn,
                         ::testing::Values(DeleteColumnCase{"AAAAAAAA/BBBBBBBB", 20},                    // 45 characters
                                           DeleteColumnCase{"AAAAAAAA/BBBBBBBB/CCCCCCCC", 20},           // 54, ends at 73
                                           DeleteColumnCase{"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD", 18}));  // 63

TEST(DeleteEntryFailure, WriteProtectedDiskIsReportedAndTheQuestionComesAgain) {
  ListFixture f;
  f.file("NOTES.TXT");
  // The drive is made read-only only after the file has been created on it.
  f.readOnlyDrive();
  // Enter accepts the deletion, the space clears the error message, and Escape leaves the question
  // when it returns.
  f.script().alt('d').enter().key(machine::scan::kSpace).escape();
  f.openList();
  auto s = firstScreenWith(f, "Disk/file write-protected");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cells(25, 25, 49), "Disk/file write-protected");
  EXPECT_EQ(timesAsked(f, "Delete C:\\NOTES.TXT? (Y/n)"), 2);
  EXPECT_TRUE(holds(f.root, "NOTES.TXT"));
  EXPECT_EQ(f.program().program.text.lineCount, 1);
}

TEST(DeleteEntryFailure, DirectoryEntriesCannotBeDeleted) {
  ListFixture f;
  f.directory("SUB");
  f.script().alt('d').enter().key(machine::scan::kSpace).escape();
  f.openList();
  // The character \x10 is the mark the list puts before a directory's name, and the question
  // repeats it with the name. The escape ends before the S, which is not a hexadecimal digit.
  EXPECT_EQ(timesAsked(f, "Delete C:\\\x10SUB? (Y/n)"), 2);
  EXPECT_TRUE(fs::is_directory(f.host("SUB")));
}

TEST(ChangeDirectory, DriveLetterAndColonFillInTheDrive) {
  ListFixture f;
  fs::path d = f.extraDrive('D');
  fs::create_directories(d / "WORK");
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before the list is opened.
  std::ofstream(d / "WORK" / "PLAN.TXT") << "p";
  f.file("A.TXT");
  // No Alt-C is needed here: typing the letter and the colon in the list opens the prompt with
  // "D:\" already in it, and "WORK" completes the path.
  f.script().type("d:").type("WORK\r");
  f.openList();
  auto s = firstScreenWith(f, "Enter new drive\\path: D:\\");
  ASSERT_TRUE(s);
  // The prompt is centred as the line input centres it; the field follows
  // the filled-in drive without a gap.
  EXPECT_EQ(s->cells(25, 23, 47), "Enter new drive\\path: D:\\");
  EXPECT_EQ(cursorColumn(*s), 48);
  EXPECT_EQ(f.state().currentDirectory.str(), "D:\\WORK\\");
  EXPECT_EQ(f.nameColumns(), std::vector<std::string>{"PLAN    .TXT"});
  // Drives count from 0 for A:, so 2 is C:. The list shows D:\WORK while the system's current
  // drive stays the same.
  EXPECT_EQ(f.program().program.platform.files.currentDrive(), 2);  // still C:
  EXPECT_EQ(f.state().typedName.str(), "");
  EXPECT_EQ(f.state().sortColumn, 1);
}

TEST(ChangeDirectory, AltCWithADriveMakesItCurrent) {
  ListFixture f;
  fs::path d = f.extraDrive('D');
  fs::create_directories(d / "WORK");
  std::ofstream(d / "WORK" / "PLAN.TXT") << "p";
  // The last Enter picks the first entry of the new list, which is what gives openList() a result
  // to return.
  f.script().alt('c').type("d:\\work\r").enter();
  auto result = f.openList();
  EXPECT_TRUE(f.screenShowed("Enter new drive\\path:"));
  EXPECT_EQ(f.program().program.platform.files.currentDrive(), 3);
  std::string dir;
  f.program().program.platform.files.currentDirectory(3, dir);
  // The system gives the directory without drive or leading backslash and in its stored capitals,
  // while the path of the chosen file keeps the small letters typed at the prompt.
  EXPECT_EQ(dir, "WORK");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->path, "D:\\work\\PLAN.TXT");
}

TEST(ChangeDirectory, AnswerIsCutAtItsFirstBlank) {
  ListFixture f;
  f.file("DOS/COMMAND.COM");
  // Everything from the first blank on is dropped, leaving "C:\DOS", and the backslash at the end
  // is added to it.
  f.script().alt('c').type("C:\\DOS  and more\r");
  f.openList();
  EXPECT_EQ(f.state().currentDirectory.str(), "C:\\DOS\\");
  EXPECT_EQ(f.nameColumns(), std::vector<std::string>{"COMMAND .COM"});
}

TEST(ChangeDirectory, RelativePathIsListedFromWhereTheSystemStands) {
  ListFixture f;
  f.file("WORK/SUB/DEEP.TXT");
  f.file("TOP.TXT");
  f.startIn("WORK");
  // Starting in C:\WORK, the answers lead to C:\WORK\SUB, back to C:\WORK and then to C:\. Each
  // one is resolved from the place the previous one reached.
  f.script().alt('c').type("SUB\r").alt('c').type("..\r").alt('c').type("..\r");
  f.openList();
  EXPECT_EQ(f.state().currentDirectory.str(), "C:\\");
  // The extra parentheses keep the comma between the two names from splitting the macro's
  // arguments. The directory stands before the file, with its mark taking the first of the twelve
  // columns.
  EXPECT_EQ(f.nameColumns(), (std::vector<std::string>{"\x10WORK       ", "TOP     .TXT"}));
}

TEST(ChangeDirectory, MissingDirectoryListsNothingWithoutAMessage) {
  ListFixture f;
  f.file("A.TXT");
  f.script().alt('c').type("C:\\NOWHERE\r");
  f.openList();
  // The path is taken over even though it does not exist. The old list with A.TXT is replaced by
  // an empty one.
  EXPECT_EQ(f.state().currentDirectory.str(), "C:\\NOWHERE\\");
  EXPECT_EQ(f.program().program.text.lineCount, 0);
  EXPECT_FALSE(f.screenShowed("not found"));
}

TEST(ChangeDirectory, EmptyAnswerOrEscapeKeepTheList) {
  // Enter alone and Escape after a partly typed path must both leave the directory and its list as
  // they were.
  for (std::string keys : {std::string("\r"), std::string("C:\\X\x1b")}) {
    ListFixture f;
    f.file("A.TXT");
    f.script().alt('c').type(keys);
    f.openList();
    EXPECT_EQ(f.state().currentDirectory.str(), "C:\\") << keys;
    EXPECT_EQ(f.nameColumns(), std::vector<std::string>{"A       .TXT"}) << keys;
  }
}

}  // namespace
}  // namespace filemanager_tests
