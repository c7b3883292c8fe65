#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/config/function_keys.h"
#include "pc/abi/key_stroke.h"
#include "started_program.h"

namespace config_tests {
namespace {

namespace scan = machine::scan;
namespace mod = machine::mod;
using testing_support::ScreenShot;

const std::string kQuestion = "Clear current file & load new file?";

// A key file of the full layout whose slot n names "S<n>.TXT", except
// where `names` says otherwise ("" for an empty slot).
std::string keyFile(const std::vector<std::pair<int, std::string>>& names = {}, int lines = 46) {
  std::vector<std::string> all = {"AUTO-LOAD: test keys", "Key  File"};
  int slot = 0;
  for (int line = 3; line <= 46; ++line) {
    if ((line - 3) % 11 == 10) {
      all.push_back("----");
      continue;
    }
    ++slot;
    std::string name = "S" + std::to_string(slot) + ".TXT";
    for (const auto& [n, given] : names)
      if (n == slot) name = given;
    all.push_back("K" + std::to_string(slot) + " Name=" + (name.empty() ? "" : name + "  slot " + std::to_string(slot)));
  }
  std::string text;
  for (int i = 0; i < lines; ++i) text += all[size_t(i)] + "\r\n";
  return text;
}

// The program after start-up, with its main loop ready to take keys.
struct KeyFileTest : ::testing::Test {
  explicit KeyFileTest(std::string_view tail = "") : s(tail) { EXPECT_FALSE(s.f->run().has_value()); }
  testing_support::ScriptedHost& keys() { return s.f->host; }
  void resume() { EXPECT_FALSE(s.f->resume().has_value()); }
  bool asked() const {
    for (const ScreenShot& w : s.f->host.waits())
      if (w.row(25).find(kQuestion) != std::string::npos) return true;
    return false;
  }
  std::string fileField() { return s.f->screen().cells(25, 48, 74); }
  config::FunctionKeyFiles& slots() { return config::functionKeyFiles(s.f->program); }
  StartedProgram s;
};

TEST_F(KeyFileTest, AChangedTextIsAskedAboutUnlessItIsAKeyFile) {
  struct Case {
    std::vector<std::string> text;
    bool changed;
    bool asks;
    uint8_t answer;  // scan code of the answer, when asked
    bool replaced;
  };
  const Case cases[] = {
      {{"AUTO-LOAD: my keys", "F1 =X"}, true, false, 0, true},
      {{"my letter", "second line"}, true, true, scan::kN, false},
      {{"my letter", "second line"}, true, true, scan::kY, true},
      {{"my letter", "second line"}, true, true, scan::kEnter, true},
      {{"my letter"}, true, false, 0, true},
      {{"my letter", "second line"}, false, false, 0, true},
      // Compared exactly: the mark in lower case is no key file.
      {{"auto-load: my keys", "F1 =X"}, true, true, scan::kN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text[0] + (c.changed ? " (changed)" : ""));
    StartedProgram run;
    run.writeFile("VELDRIX.KEY", keyFile());
    run.writeFile("S2.TXT", "the new text\r\n");
    EXPECT_FALSE(run.f->run().has_value());
    run.f->setText(c.text);
    run.f->program.editor.fileChanged = c.changed;
    run.f->host.key(scan::kF1 + 1);
    if (c.asks) run.f->host.key(c.answer);
    EXPECT_FALSE(run.f->resume().has_value());
    bool asked = false;
    for (const ScreenShot& w : run.f->host.waits()) asked |= w.row(25).find(kQuestion) != std::string::npos;
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(run.f->line(1), c.replaced ? "the new text" : c.text[0]);
  }
}

TEST_F(KeyFileTest, ALineTypedBelowTheTextCountsForTheQuestion) {
  s.writeFile("VELDRIX.KEY", keyFile());
  s.writeFile("S2.TXT", "the new text\r\n");
  keys().type("first").key(scan::kDown).type("second").key(scan::kF1 + 1).key(scan::kN);
  resume();
  EXPECT_TRUE(asked());
  EXPECT_EQ(s.f->line(1), "first");
  EXPECT_EQ(s.f->line(2), "     second");  // typed where the cursor went down to
}

TEST_F(KeyFileTest, EveryKeyCombinationLoadsItsSlot) {
  struct Case {
    uint8_t scan, modifiers;
    const char* file;
  };
  const Case cases[] = {
      {scan::kF1 + 4, mod::kNone, "S5.TXT"},   {scan::kF10, mod::kNone, "S10.TXT"},
      {scan::kF1, mod::kShift, "S11.TXT"},     {scan::kF1 + 5, mod::kShift, "S16.TXT"},
      {scan::kF10, mod::kCtrl, "S30.TXT"},     {scan::kF1, mod::kAlt, "S31.TXT"},
      {scan::kF10, mod::kAlt, "S40.TXT"},
  };
  s.writeFile("VELDRIX.KEY", keyFile());
  for (const Case& c : cases) s.writeFile(c.file, std::string("text of ") + c.file + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    keys().key(c.scan, c.modifiers);
    resume();
    EXPECT_EQ(s.f->line(1), std::string("text of ") + c.file);
    EXPECT_EQ(fileField(), std::string(c.file) + std::string(27 - std::string(c.file).size(), ' '));
  }
}

TEST_F(KeyFileTest, AShortKeyFileSetsOnlyTheSlotsItHasLinesFor) {
  for (int n = 1; n <= 40; ++n) slots().functionKeyFiles[n - 1] = "OLD" + std::to_string(n);
  // 15 lines: the headers, F1-F10, the separator, Shift-F1 and Shift-F2.
  s.writeFile("VELDRIX.KEY", keyFile({{1, "VELDRIX.KEY"}}, 15));
  keys().key(scan::kF1);
  resume();
  EXPECT_EQ(s.f->line(1), "AUTO-LOAD: test keys");
  for (int n = 1; n <= 40; ++n) {
    std::string want = n == 1 ? "VELDRIX.KEY" : n <= 12 ? "S" + std::to_string(n) + ".TXT" : "OLD" + std::to_string(n);
    EXPECT_EQ(slots().functionKeyFiles[n - 1].str(), want) << "slot " << n;
  }
}

TEST_F(KeyFileTest, NamesWithAPathAndKeyFilesInTheirOneCase) {
  s.writeFile("VELDRIX.KEY", keyFile({{1, "VELDRIX.KEY"}, {2, "SUB.vxk"}, {3, "SUB.Vxk"}, {4, "C:\\TEXT\\LETTERS.TXT"}}));
  s.writeFile("SUB.VXK", keyFile({{1, "VELDRIX.KEY"}, {2, "OTHER.TXT"}}));
  s.writeFile("TEXT/LETTERS.TXT", "dear all\r\n");
  keys().key(scan::kF1 + 3);
  resume();
  EXPECT_EQ(s.f->line(1), "dear all");
  EXPECT_EQ(fileField().substr(0, 19), "C:\\TEXT\\LETTERS.TXT");

  // SUB.Vxk is an ordinary file: shown, the slots unchanged.
  keys().key(scan::kF1 + 2);
  resume();
  EXPECT_EQ(s.f->line(1), "AUTO-LOAD: test keys");
  EXPECT_EQ(slots().functionKeyFiles[1].str(), "SUB.vxk");
  EXPECT_FALSE(slots().slotIsKeyFile);

  // SUB.vxk is a key file: its assignments replace the main file's, and
  // the status field names the sub-menu shown.
  keys().key(scan::kF1 + 1);
  resume();
  EXPECT_TRUE(slots().slotIsKeyFile);
  EXPECT_EQ(slots().functionKeyFiles[1].str(), "OTHER.TXT");
  EXPECT_EQ(slots().functionKeyFiles[2].str(), "S3.TXT");
  EXPECT_EQ(fileField().substr(0, 8), "SUB.vxk ");
}

TEST_F(KeyFileTest, AKeyWithNoFileSaysSoAndKeepsTheText) {
  s.writeFile("VELDRIX.KEY", keyFile({{5, ""}}));
  s.f->setText({"kept", "text"});
  std::string row25;
  keys().key(scan::kF1 + 4).then([&] { row25 = s.f->screen().row(25); }, 5).key(scan::kSpace);
  resume();
  EXPECT_NE(row25.find("F5 has no file in VELDRIX.KEY"), std::string::npos) << row25;
  EXPECT_EQ(s.f->line(1), "kept");
  // The key file was read all the same.
  EXPECT_EQ(slots().functionKeyFiles[5].str(), "S6.TXT");
}

// Binding a file as the manual says: F1, write the name after the free
// key's "=", save; the key then loads the file, without F1 first.
TEST_F(KeyFileTest, AFileJustBoundToAFreeKeyIsLoaded) {
  s.writeFile("VELDRIX.KEY", keyFile({{5, ""}}));
  s.writeFile("NOTE.TXT", "a note\r\n");
  keys().key(scan::kF1);
  resume();
  EXPECT_EQ(slots().functionKeyFiles[4].str(), "");
  s.writeFile("VELDRIX.KEY", keyFile({{5, "NOTE.TXT"}}));
  keys().key(scan::kF1 + 4);
  resume();
  EXPECT_EQ(s.f->line(1), "a note");
  EXPECT_EQ(fileField().substr(0, 9), "NOTE.TXT ");
}

TEST_F(KeyFileTest, GivingUpTheSearchKeepsTheText) {
  s.f->setText({"kept"});
  keys().key(scan::kF1);
  keys().escape();
  resume();
  bool asked = false;
  for (const ScreenShot& w : s.f->host.waits())
    asked |= w.row(25).find("Enter drive\\path for VELDRIX.KEY") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(s.f->line(1), "kept");
  EXPECT_EQ(s.f->screen().row(25).substr(0, 4), "EOF:");
}

struct DataDirectoryKeyFileTest : KeyFileTest {
  DataDirectoryKeyFileTest() : KeyFileTest("/D=C:\\DATA") {}
};

TEST_F(DataDirectoryKeyFileTest, TheKeyFileAndItsFilesAreInTheDataDirectory) {
  s.writeFile("DATA/VELDRIX.KEY", keyFile({{2, "NOTE.TXT"}}));
  s.writeFile("DATA/NOTE.TXT", "a note\r\n");
  s.writeFile("VELDRIX.KEY", keyFile({{2, "WRONG.TXT"}}));
  keys().key(scan::kF1 + 1);
  resume();
  EXPECT_EQ(s.f->line(1), "a note");
  EXPECT_EQ(fileField().substr(0, 17), "C:\\DATA\\NOTE.TXT ");
}

// The key files shipped in data/: F1 shows the main one, its keys load the
// help file and the sub-menu, whose F1 leads back.
TEST_F(KeyFileTest, TheShippedKeyFilesLeadToEachOtherAndTheHelp) {
  const char* source = std::getenv("VELDRIX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const char* name : {"VELDRIX.KEY", "VELDRIX.VXK", "VELDRIX.HLP", "VELDRIX.ASC"})
    std::filesystem::copy_file(std::filesystem::path(source) / "data" / name, std::filesystem::path(s.f->scratch) / name);
  struct Step {
    uint8_t scan;
    const char* firstLine;
    const char* field;
    const char* message = nullptr;  // acknowledged with a blank
  };
  const Step steps[] = {
      {scan::kF1, "AUTO-LOAD: Veldrix key file", "VELDRIX.KEY"},
      {scan::kF1 + 1, "VELDRIX HELP", "VELDRIX.HLP"},
      {scan::kF1 + 3, "AUTO-LOAD: Veldrix sub-menu", "VELDRIX.VXK"},
      {scan::kF1 + 2, "VELDRIX HELP", "VELDRIX.HLP"},
      // F4 is free in the sub-menu: it says so and keeps the text.
      {scan::kF1 + 3, "VELDRIX HELP", "VELDRIX.HLP", "F4 has no file in VELDRIX.VXK"},
      {scan::kF1, "AUTO-LOAD: Veldrix key file", "VELDRIX.KEY"},
      {scan::kF1 + 3, "AUTO-LOAD: Veldrix sub-menu", "VELDRIX.VXK"},
      {scan::kF1, "AUTO-LOAD: Veldrix key file", "VELDRIX.KEY"},
  };
  int number = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++number));
    keys().key(step.scan);
    std::string row25;
    if (step.message) keys().then([&] { row25 = s.f->screen().row(25); }, 5).key(scan::kSpace);
    resume();
    if (step.message) {
      EXPECT_NE(row25.find(step.message), std::string::npos) << row25;
    }
    EXPECT_EQ(s.f->line(1).substr(0, std::string(step.firstLine).size()), step.firstLine);
    EXPECT_EQ(fileField().substr(0, std::string(step.field).size() + 1), std::string(step.field) + " ");
    EXPECT_FALSE(asked());
  }
}

}  // namespace
}  // namespace config_tests
