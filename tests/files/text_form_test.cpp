// The form of the host's text files: what a file's bytes are read as, and
// what a save writes back (the lines the user left alone byte for byte).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/load_state.h"
#include "core/text_source.h"
#include "tools/files/file_load.h"
#include "files_fixture.h"

namespace files_tests {
namespace {

constexpr charset::TextSetting kPcDefault{true, false};
constexpr charset::TextSetting kUtf8Default{true, true};
constexpr charset::TextSetting kPcOnly{false, false};

class TextFormTest : public FilesTest {
 protected:
  explicit TextFormTest(charset::TextSetting s = kPcDefault) : FilesTest(s) {}

  void load(const std::string& name) {
    call([&] { files::loadTextFile(p, "C:\\" + name); });
  }
  // Alt-X, Y at "Save file as", N at the exit question.
  void save() {
    keys.alt('x').enter().type("n");
    runMainLoop();
  }
  void typeAtEndOf(int lineNumber, std::string_view text) {
    p.editor.cursorLine = int16_t(lineNumber);
    p.editor.cursorColumn = 1;
    keys.key(scan::kEnd).type(text);
  }
  charset::Encoding encoding() { return core::textSource(p).form.encoding; }
};

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // as the text holds them (PC characters)
  bool notice;
};

// What a file's bytes show as: UTF-8 the set can show as its characters,
// one column each; anything else byte for byte.
TEST_F(TextFormTest, WhatAFileIsReadAs) {
  const ReadCase cases[] = {
      {"ascii", "one\r\ntwo\r\n", {"one", "two"}, false},
      {"accented utf-8", "Caf\xC3\xA9 cr\xC3\xA8me\n", {"Caf\x82 cr\x8Ame"}, false},
      {"utf-8 with an emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80\n", {"caf\xC3\xA9 \xF0\x9F\x98\x80"}, true},
      {"latin-1", "Caf\xE9\n", {"Caf\xE9"}, false},
      {"pc bytes", "\xC9\xCD\xBB\r\n", {"\xC9\xCD\xBB"}, false},
      {"byte order mark", "\xEF\xBB\xBFna\xC3\xAFve\n", {"na\x8Bve"}, false},
      {"invalid sequence", "abc\xA9\n", {"abc\xA9"}, false},
      {"a form feed stays", "\x0C\xC3\xA9\n", {"\x0C\x82"}, false},
  };
  for (const ReadCase& c : cases) {
    writeFile("in.txt", c.bytes);
    load("IN.TXT");
    EXPECT_EQ(p.text.lineCount, int(c.lines.size())) << c.name;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(line(int(i) + 1), c.lines[i]) << c.name;
    // Shown while the editor waits for its next key, gone after it.
    const size_t before = keys.waits().size();
    keys.key(scan::kRight).key(scan::kLeft);
    runMainLoop();
    const std::string notice = "IN.TXT holds characters outside the PC set: shown as bytes.";
    ASSERT_GE(keys.waits().size(), before + 2) << c.name;
    EXPECT_EQ(keys.waits()[before].cells(25, 1, int(notice.size())) == notice, c.notice) << c.name;
    EXPECT_NE(keys.waits().back().cells(25, 1, int(notice.size())), notice) << c.name;
  }
}

// A line of 80 accented letters is 80 characters: it fits, no question.
TEST_F(TextFormTest, LineRulesCountCharacters) {
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "\xC3\xA9";
  writeFile("wide.txt", eighty + "\n\t\xC3\xA9\n");
  load("WIDE.TXT");
  EXPECT_EQ(p.text.lineCount, 2) << "no long-line question, no wrap";
  EXPECT_EQ(line(1), std::string(80, '\x82'));
  EXPECT_EQ(line(2), std::string(8, ' ') + "\x82") << "the tab stop counts columns, not bytes";
}

// A UTF-8 character split between two reads of the file is one character.
TEST_F(TextFormTest, ACharacterAcrossTheReadBlockIsOneCharacter) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += std::string(50, 'a') + "\n";
  text += "a\xC3\xA9z\n";  // the two bytes of the e acute at 511 and 512
  writeFile("cut.txt", text);
  load("CUT.TXT");
  EXPECT_EQ(encoding(), charset::Encoding::Utf8);
  EXPECT_EQ(line(11), "a\x82z");
}

// Twenty lines of 60 x's with LF: more than two blocks of the reader.
std::string manyLines() {
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::string(60, 'x') + "\n";
  return text;
}

struct LongReadCase {
  const char* name;
  std::string before, after;  // around manyLines()
  std::string first, last;    // the text's lines around the x's
  charset::Encoding encoding;
};

// What decides a file's form may stand far from where it is first needed:
// the form is that of the whole file, however far the reading has come.
TEST_F(TextFormTest, WhatDecidesTheFormMayStandAnywhere) {
  const LongReadCase cases[] = {
      {"utf-8 until one bad byte at the end", "caf\xC3\xA9\n", "\xE9\n", "caf\xC3\xA9", "\xE9",
       charset::Encoding::Bytes},
      {"ascii until a letter at the end", "plain\n", "caf\xC3\xA9\n", "plain", "caf\x82", charset::Encoding::Utf8},
      {"ascii until an emoji at the end", "plain\n", "\xF0\x9F\x98\x80\n", "plain", "\xF0\x9F\x98\x80",
       charset::Encoding::Bytes},
      {"ascii until a lone continuation byte", "plain\n", "abc\xA9\n", "plain", "abc\xA9", charset::Encoding::Bytes},
      {"a byte order mark before long lines", "\xEF\xBB\xBFna\xC3\xAFve\n", "end\n", "na\x8Bve", "end",
       charset::Encoding::Utf8},
      {"a byte order mark and nothing but ascii", "\xEF\xBB\xBFplain\n", "end\n", "plain", "end",
       charset::Encoding::Utf8},
      {"a first byte like a mark's", "\xEF\xBB\n", "end\n", "\xEF\xBB", "end", charset::Encoding::Bytes},
  };
  for (const LongReadCase& c : cases) {
    writeFile("far.txt", c.before + manyLines() + c.after);
    load("FAR.TXT");
    ASSERT_EQ(p.text.lineCount, 22) << c.name;
    EXPECT_EQ(line(1), c.first) << c.name;
    EXPECT_EQ(line(2), std::string(60, 'x')) << c.name;
    EXPECT_EQ(line(22), c.last) << c.name;
    EXPECT_EQ(encoding(), c.encoding) << c.name;
    // And back as it was.
    save();
    EXPECT_EQ(readFile("far.txt"), c.before + manyLines() + c.after) << c.name;
  }
}

// A character of three bytes cut by the end of the read block, at either
// place, is one character.
TEST_F(TextFormTest, AThreeByteCharacterAcrossTheReadBlockIsOneCharacter) {
  for (size_t before : {510u, 511u}) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += std::string(60, 'a') + "\n";
    const size_t fill = before - text.size();
    text += std::string(fill, 'b') + "\xE2\x94\x8C" "z\n";  // the box corner from byte `before` on
    writeFile("cut.txt", text);
    load("CUT.TXT");
    EXPECT_EQ(encoding(), charset::Encoding::Utf8) << before;
    EXPECT_EQ(line(9), std::string(fill, 'b') + "\xDA" "z") << before;
  }
}

struct RoundTrip {
  const char* name;
  std::string bytes;
};

// Load, no edit, save: the same bytes, whatever the form.
TEST_F(TextFormTest, AnUneditedTextIsSavedAsItsBytes) {
  const RoundTrip cases[] = {
      {"ascii cr lf", "one\r\ntwo\r\n"},
      {"lf", "one\ntwo\n"},
      {"cr", "one\rtwo\r"},
      {"mixed", "one\r\ntwo\nthree\rfour\r\n"},
      {"no final line end", "one\ntwo"},
      {"one line without end", "x"},
      {"empty", ""},
      {"only a line end", "\n"},
      {"blank lines", "\n\n  \n\t\n"},
      {"tabs and trailing blanks", "all:\n\tcc -o x x.c   \n \t  two  \n"},
      {"accented utf-8", "Caf\xC3\xA9 cr\xC3\xA8me\n\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n"},
      {"byte order mark", "\xEF\xBB\xBFna\xC3\xAFve\r\n"},
      {"utf-8 with an emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80\n"},
      {"latin-1", "Caf\xE9 cr\xE8me\n"},
      {"pc bytes", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n"},
      {"invalid sequences", "\xC0\xAF \xED\xA0\x80 \xA9\n"},
      {"keystrokes", std::string("01 01 12 00 stuff:dir\r\x00\x3B\r\n", 26)},
      {"keystrokes ending in the Enter key", "01 01 12 00 stuff:dir\r"},
  };
  for (const RoundTrip& c : cases) {
    writeFile("trip.txt", c.bytes);
    load("TRIP.TXT");
    save();
    EXPECT_EQ(readFile("trip.txt"), c.bytes) << c.name;
  }
}

// One line edited in a file of LF lines with tabs and trailing blanks:
// diff shows that line and no other.
TEST_F(TextFormTest, AnEditChangesOnlyItsLine) {
  const std::string before = "first\tline  \n\tindented\n  two blanks  \n\t\tdeep\tinside \nlast\n";
  writeFile("notes.txt", before);
  writeFile("before.txt", before);
  load("NOTES.TXT");
  typeAtEndOf(2, " more");
  save();
  const std::string command = "diff '" + (drive.path() / "before.txt").string() + "' '" +
                              (drive.path() / "notes.txt").string() + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
  }
  EXPECT_EQ(out, "2c2\n< \tindented\n---\n> \tindented more\n") << "the edited line keeps its tab";
}

// A Makefile whose recipe line is edited still builds: the recipe keeps
// its tab.
TEST_F(TextFormTest, AnEditedMakefileStillBuilds) {
  writeFile("makefile", "all: out.txt\n\nout.txt:\n\techo one > out.txt\n");
  load("MAKEFILE");
  typeAtEndOf(4, "two");
  save();
  EXPECT_EQ(readFile("makefile"), "all: out.txt\n\nout.txt:\n\techo one > out.txttwo\n");
  const std::string command = "make -s -C '" + drive.path().string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fileExists("out.txttwo"));
}

// The blanks a tab made, taken away, leave the line without the tab.
TEST_F(TextFormTest, TabsComeBackOnlyWhereTheirBlanksStill) {
  writeFile("t.txt", "\tone\n\ttwo\n");
  load("T.TXT");
  p.editor.cursorLine = 1;
  p.editor.cursorColumn = 1;
  keys.key(scan::kDelete).key(scan::kDown).key(scan::kEnd).type("!");
  save();
  EXPECT_EQ(readFile("t.txt"), "       one\n\ttwo!\n");
}

// Typed characters go back in the text's form.
TEST_F(TextFormTest, TypedCharactersTakeTheFormOfTheText) {
  const RoundTrip cases[] = {
      {"utf-8", "Caf\xC3\xA9\n"},
      {"latin-1", "Caf\xE9\n"},
  };
  writeFile("u.txt", cases[0].bytes);
  load("U.TXT");
  typeAtEndOf(1, "\x81");  // u umlaut
  save();
  EXPECT_EQ(readFile("u.txt"), "Caf\xC3\xA9\xC3\xBC\n");
  writeFile("l.txt", cases[1].bytes);
  load("L.TXT");
  typeAtEndOf(1, "\x81");
  save();
  EXPECT_EQ(readFile("l.txt"), "Caf\xE9\x81\n") << "bytes stay bytes";
}

// A file changed by another program since it was loaded: the text alone
// is written (the user said yes to saving over it).
TEST_F(TextFormTest, AFileChangedOnDiskIsWrittenFromTheText) {
  writeFile("c.txt", "\tone\n");
  load("C.TXT");
  writeFile("c.txt", "\tone\nmore lines from elsewhere\n");
  keys.alt('x').enter().type("y").type("n");
  runMainLoop();
  EXPECT_EQ(readFile("c.txt"), "        one\n");
}

// A source made unreadable since the load is no reason to fail the save.
TEST_F(TextFormTest, ASourceThatNoLongerOpensLeavesTheTextToBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  writeFile("r.txt", "\tone\n");
  load("R.TXT");
  std::filesystem::permissions(drive.path() / "r.txt", std::filesystem::perms::owner_write);
  save();
  std::filesystem::permissions(drive.path() / "r.txt", std::filesystem::perms::owner_all);
  EXPECT_EQ(readFile("r.txt"), "        one\n");
}

// A text joined from a UTF-8 file and a file of PC bytes is written in the
// form of the file it is named after.
TEST_F(TextFormTest, AppendedLinesTakeTheTextsForm) {
  writeFile("a.txt", "caf\xC3\xA9\n");
  writeFile("b.txt", "\xC9\xCD\xBB\r\n");
  load("A.TXT");
  p.editor.appendMode = true;
  load("B.TXT");
  p.editor.appendMode = false;
  EXPECT_EQ(line(2), "\xC9\xCD\xBB");
  save();
  EXPECT_EQ(readFile("a.txt"), "caf\xC3\xA9\n\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n");
}

// A file edited in sections: the untouched lines and the unread rest keep
// their bytes.
TEST_F(TextFormTest, ASectionedFileKeepsItsBytes) {
  std::string text;
  for (int i = 1; i <= 700; ++i) text += "line\t" + std::to_string(i) + (i % 7 ? "\n" : "  \n");
  writeFile("big.txt", text);
  keys.type("SECT.TXT").enter();
  load("BIG.TXT");
  ASSERT_TRUE(core::loadState(p).sectioned());
  keys.alt('x').enter();
  runMainLoop();
  EXPECT_EQ(readFile("sect.txt"), text);
}

// The form of a file edited in sections is that of the whole file, not of
// the section in memory.
TEST_F(TextFormTest, ASectionedFileHasTheFormOfItsWhole) {
  struct Case {
    const char* name;
    std::string late;  // a line far past the first section
    charset::Encoding encoding;
    std::string line1;
  } cases[] = {
      {"utf-8 only in a later section", "caf\xC3\xA9", charset::Encoding::Utf8, "d\x82j\x85"},
      {"an emoji in a later section", "\xF0\x9F\x98\x80", charset::Encoding::Bytes, "d\xC3\xA9j\xC3\xA0"},
  };
  for (const Case& c : cases) {
    std::string text = "d\xC3\xA9j\xC3\xA0\n";
    for (int i = 2; i <= 600; ++i) text += "line " + std::to_string(i) + "\n";
    writeFile("big.txt", text + c.late + "\n");
    std::filesystem::remove(drive.path() / "sect.txt");
    keys.type("SECT.TXT").enter();
    load("BIG.TXT");
    ASSERT_TRUE(core::loadState(p).sectioned()) << c.name;
    EXPECT_EQ(encoding(), c.encoding) << c.name;
    EXPECT_EQ(line(1), c.line1) << c.name;
    // Finished as it was: the same bytes.
    keys.alt('x').enter();
    runMainLoop();
    EXPECT_EQ(readFile("sect.txt"), text + c.late + "\n") << c.name;
  }
}

// The form of the whole file even when the first section is ASCII and the
// first name for the section file fails (the error closes every file,
// the one being loaded too).
TEST_F(TextFormTest, AnAsciiFirstSectionHasTheFormOfTheWholeFile) {
  std::string text;
  for (int i = 1; i <= 600; ++i) text += "line " + std::to_string(i) + "\n";
  text += "caf\xC3\xA9\n";
  for (bool failsFirst : {false, true}) {
    writeFile("big.txt", text);
    std::filesystem::remove(drive.path() / "sect.txt");
    if (failsFirst) keys.type("C:\\NODIR\\OUT.TXT").enter().type("x");
    keys.type("C:\\SECT.TXT").enter();
    load("BIG.TXT");
    ASSERT_TRUE(core::loadState(p).sectioned()) << failsFirst;
    EXPECT_EQ(encoding(), charset::Encoding::Utf8) << failsFirst;
    keys.alt('x').enter();
    runMainLoop();
    EXPECT_EQ(readFile("sect.txt"), text) << failsFirst;
  }
}

class NewTextTest : public TextFormTest {
 protected:
  NewTextTest() : TextFormTest(kUtf8Default) {}
};

// Under a UTF-8 locale a new text is UTF-8 with LF line ends, and reads
// back as the same characters.
TEST_F(NewTextTest, ANewTextIsUtf8AndReadsBack) {
  setText({"n\x82 \xAB \xB0", "\xDA\xC4\xBF"});
  p.editor.fileName = "C:\\NEW.TXT";
  p.editor.fileChanged = true;
  save();
  EXPECT_EQ(readFile("new.txt"), "n\xC3\xA9 \xC2\xBD \xE2\x96\x91\n\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n");
  load("NEW.TXT");
  EXPECT_EQ(line(1), "n\x82 \xAB \xB0");
  EXPECT_EQ(line(2), "\xDA\xC4\xBF");
}

// A pure ASCII file says nothing of its encoding: what is typed into it
// goes in the default form, its line ends stay its own.
TEST_F(NewTextTest, AnAsciiFileTakesTheDefaultEncoding) {
  writeFile("a.txt", "plain\r\n");
  load("A.TXT");
  typeAtEndOf(1, "\x82");
  save();
  EXPECT_EQ(readFile("a.txt"), "plain\xC3\xA9\r\n");
}

class PcOnlyTest : public TextFormTest {
 protected:
  PcOnlyTest() : TextFormTest(kPcOnly) {}
};

// VELDRIX_TEXT=cp437: every file is PC bytes, as it always was.
TEST_F(PcOnlyTest, UTF8IsReadAsBytes) {
  writeFile("u.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\n");
  load("U.TXT");
  EXPECT_EQ(line(1), "\xEF\xBB\xBF" "caf\xC3\xA9");
  typeAtEndOf(1, "\x81");
  save();
  EXPECT_EQ(readFile("u.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9\x81\n");
}

}  // namespace
}  // namespace files_tests
